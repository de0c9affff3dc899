import { act, createElement, type ComponentType } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { ToastStore } from '../../core/services';
import { SettingsStore } from '../../core/settings';
import { useStore } from '../../core/state';
import { FileStore } from '../../files';
import { DatabaseServicesContext, type DatabaseServices, type LayoutProps } from '../frame';
import { queryView } from '../query';
import type { DatabaseStore } from '../store';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

/** A layout drawn in a detached page for a test: its element, the services it used, rows opened, and a way to end it. */
export interface DrawnLayout {
  readonly element: HTMLElement;
  readonly services: DatabaseServices & { readonly toasts: ToastStore };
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
  const opened: string[] = [];
  const services = {
    dbs: store,
    toasts: new ToastStore(),
    settings: new SettingsStore(null),
    files: new FileStore(),
    page: (id: string) => store.row(id),
    openPage: (id: string) => opened.push(id),
    pageLink: (id: string) => `app://kelpmill/#/page/${id}`,
    locale: () => 'en-US',
    weekStart: () => options.weekStart ?? 1,
  } satisfies DatabaseServices;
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
  const element = document.createElement('div');
  document.body.append(element);
  let root: Root | null = createRoot(element);
  act(() => root!.render(createElement(DatabaseServicesContext.Provider, { value: services }, createElement(Host))));
  return {
    element,
    services,
    opened,
    unmount: () => {
      act(() => root?.unmount());
      root = null;
      element.remove();
    },
  };
}

/** Clicks the button (or element acting as one) with exactly this accessible name (its label or text) inside an element. */
export function clickButton(element: HTMLElement, name: string): void {
  const button = [...element.querySelectorAll<HTMLElement>('button, [role="button"]')].find((b) => (b.getAttribute('aria-label') ?? b.textContent?.trim()) === name);
  if (!button) throw new Error(`No button “${name}”`);
  act(() => button.click());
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
