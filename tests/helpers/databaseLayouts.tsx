import { act, createElement, type ComponentType } from 'react';
import { useStore } from '../../core/state';
import { click, databaseServices, named, renderScreen } from './databaseScreens';
import type { DatabaseServices, LayoutProps } from '../../databases/frame';
import { queryView } from '../../databases/query';
import type { DatabaseStore } from '../../databases/store';

/** A layout drawn in a detached page for a test: its element, the services it used, pages opened, and a way to end it. */
export interface DrawnLayout {
  readonly element: HTMLElement;
  readonly services: DatabaseServices;
  readonly opened: string[];
  unmount(): void;
}

/**
 * Draws a layout of a database's view as the frame would, following the store as it changes;
 * for tests of the layouts in a simulated document.
 */
export function drawLayout(
  Layout: ComponentType<LayoutProps>,
  store: DatabaseStore,
  dbId: string,
  viewId: string,
  options: { editable?: boolean; weekStart?: number } = {},
): DrawnLayout {
  const { services, opened } = databaseServices({ dbs: store, page: (id) => store.row(id), weekStart: () => options.weekStart ?? 1 });
  function Host() {
    useStore(store);
    const database = store.database(dbId)!;
    const view = store.view(dbId, viewId)!;
    const computer = store.computer();
    const result = queryView(database, view, store.rows(dbId), computer);
    return createElement(Layout, {
      store,
      database,
      view,
      result,
      computer,
      editable: options.editable ?? true,
      manualOrder: view.sorts.length === 0,
      titleToEdit: null,
      onTitleEditStarted: () => {},
      openRow: (id: string) => opened.push(id),
      newRow: (request = {}) => store.addRow(dbId, { viewId, ...request }),
      onFilter: () => {},
    });
  }
  const { container, unmount } = renderScreen(services, createElement(Host));
  return { element: container, services, opened, unmount };
}

/** Clicks the button (or element acting as one) with exactly this accessible name inside an element. */
export function clickButton(element: HTMLElement, name: string): void {
  click(named(name, 'button, [role="button"]', element));
}

/** A drag's data as the page would carry it, for dispatching drag events in a simulated document. */
export function dragData(): DataTransfer {
  const items = new Map<string, string>();
  return {
    get types() {
      return [...items.keys()];
    },
    getData: (type: string) => items.get(type) ?? '',
    setData: (type: string, value: string) => void items.set(type, value),
    effectAllowed: 'all',
    dropEffect: 'none',
  } as unknown as DataTransfer;
}

/** Drags one element onto another, the pointer at a height within the target. */
export function dragOnto(from: Element, to: Element, clientY = 0): void {
  const dataTransfer = dragData();
  const fire = (target: Element, type: string) => {
    const event = new Event(type, { bubbles: true, cancelable: true });
    Object.assign(event, { dataTransfer, clientY });
    target.dispatchEvent(event);
  };
  act(() => {
    fire(from, 'dragstart');
    fire(to, 'dragover');
    fire(to, 'drop');
    fire(from, 'dragend');
  });
}
