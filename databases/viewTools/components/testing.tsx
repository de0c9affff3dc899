import { act, type ReactNode } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { useStore } from '../../../core/state';
import { DatabaseServicesContext, type DatabaseServices } from '../../frame';
import type { DatabaseRecord, ViewRecord } from '../../schema';
import type { DatabaseStore } from '../../store';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

function Live({ dbs, dbId, viewId, draw }: { dbs: DatabaseStore; dbId: string; viewId: string; draw: (database: DatabaseRecord, view: ViewRecord) => ReactNode }) {
  useStore(dbs);
  return draw(dbs.database(dbId)!, dbs.view(dbId, viewId)!);
}

/** Draws a view tool over a live store, as the frame does, redrawing on every change; for tests. */
export function renderTool(dbs: DatabaseStore, dbId: string, viewId: string, draw: (database: DatabaseRecord, view: ViewRecord) => ReactNode) {
  const container = document.createElement('div');
  document.body.append(container);
  const root: Root = createRoot(container);
  const services = { dbs } as unknown as DatabaseServices;
  act(() =>
    root.render(
      <DatabaseServicesContext.Provider value={services}>
        <Live dbs={dbs} dbId={dbId} viewId={viewId} draw={draw} />
      </DatabaseServicesContext.Provider>,
    ),
  );
  const find = <T extends Element>(selector: string): T => {
    const found = container.querySelector<T>(selector);
    if (!found) throw new Error(`Nothing matches ${selector}`);
    return found;
  };
  return {
    container,
    /** The element labelled so, the nth when several are. */
    labelled: <T extends HTMLElement = HTMLElement>(label: string, nth = 0): T => {
      const all = container.querySelectorAll<T>(`[aria-label="${label}"]`);
      if (!all[nth]) throw new Error(`No element labelled ${label}`);
      return all[nth];
    },
    /** The button with this text or label, the nth when several are. */
    button: (name: string, nth = 0): HTMLButtonElement => {
      const all = [...container.querySelectorAll('button')].filter((b) => b.getAttribute('aria-label') === name || b.textContent?.trim() === name);
      if (!all[nth]) throw new Error(`No button ${name}`);
      return all[nth];
    },
    find,
    text: () => container.textContent ?? '',
    click: (element: HTMLElement) => act(() => element.click()),
    /** Runs a change made outside the tool, redrawing after it. */
    act: (change: () => void) => act(change),
    /** Picks an entry of a select. */
    choose: (select: HTMLSelectElement, value: string) =>
      act(() => {
        select.value = value;
        select.dispatchEvent(new Event('change', { bubbles: true }));
      }),
    /** Replaces the text of a field as typing would. */
    type: (input: HTMLInputElement, text: string) =>
      act(() => {
        Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!.call(input, text);
        input.dispatchEvent(new Event('input', { bubbles: true }));
      }),
    unmount: () => {
      act(() => root.unmount());
      container.remove();
    },
  };
}
