import { act, type ReactElement } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { SettingsStore } from '../../core/settings';
import { ToastStore } from '../../core/services';
import { FileStore } from '../../files';
import type { DatabaseServices } from '../../databases/frame';
import { DatabaseServicesContext } from '../../databases/frame/components/DatabaseServicesContext';
import { openStore } from '../../databases/store/testing';
import { memorySettingsStorage } from './services';

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

/** Database services over a fresh store in memory; `opened` collects the pages asked to open. */
export function databaseServices(overrides: Partial<DatabaseServices> = {}) {
  const opened: string[] = [];
  const { store, workspace, doc, tick } = openStore();
  const services: DatabaseServices = {
    dbs: store,
    toasts: new ToastStore(),
    settings: new SettingsStore(memorySettingsStorage()),
    files: new FileStore(),
    page: (id) => {
      const page = workspace.getPage(id);
      return page ? { title: page.title, icon: page.icon } : undefined;
    },
    openPage: (id) => opened.push(id),
    pageLink: (id) => `kelpmill://page/${id}`,
    locale: () => 'en-US',
    weekStart: () => 0,
    ...overrides,
  };
  return { services, workspace, doc, tick, opened };
}

/** A database screen drawn into the document with its services; call `unmount` when done. */
export function renderScreen(services: DatabaseServices, element: ReactElement): { container: HTMLElement; root: Root; unmount: () => void } {
  const container = document.createElement('div');
  document.body.append(container);
  const root = createRoot(container);
  act(() => root.render(<DatabaseServicesContext.Provider value={services}>{element}</DatabaseServicesContext.Provider>));
  return {
    container,
    root,
    unmount: () => {
      act(() => root.unmount());
      container.remove();
    },
  };
}

/** The element whose accessible name (its label, else its text) is exactly `name`, among those matching `selector`. */
export function named<T extends HTMLElement = HTMLElement>(name: string, selector = 'button', within: ParentNode = document): T {
  const found = [...within.querySelectorAll<T>(selector)].find(
    (el) => (el.getAttribute('aria-label') ?? el.textContent?.trim()) === name,
  );
  if (!found) throw new Error(`No ${selector} named “${name}”`);
  return found;
}

/** Whether an element with that accessible name is shown. */
export function hasNamed(name: string, selector = 'button', within: ParentNode = document): boolean {
  return [...within.querySelectorAll(selector)].some((el) => (el.getAttribute('aria-label') ?? el.textContent?.trim()) === name);
}

/** The form field a label's text names (wrapping label or aria-label). */
export function field<T extends HTMLElement = HTMLInputElement>(label: string, within: ParentNode = document): T {
  const labelled = within.querySelector<T>(`[aria-label="${label}"]`);
  if (labelled) return labelled;
  const wrapper = [...within.querySelectorAll('label')].find((l) => l.querySelector('span')?.textContent === label);
  const control = wrapper?.querySelector<T>('input, select, textarea');
  if (!control) throw new Error(`No field “${label}”`);
  return control;
}

/** Clicks an element inside `act` as Chromium does: the press first, which focuses a control. */
export function click(element: HTMLElement): void {
  act(() => {
    element.dispatchEvent(new MouseEvent('mousedown', { bubbles: true }));
    if (element.matches('button, input, select, textarea')) element.focus();
    element.click();
  });
}

/** Types a whole new value into a field or picks a select's value, as React hears it. */
export function fill(control: HTMLInputElement | HTMLSelectElement | HTMLTextAreaElement, value: string): void {
  const proto = Object.getPrototypeOf(control) as object;
  const setter = Object.getOwnPropertyDescriptor(proto, 'value')?.set;
  act(() => {
    control.focus();
    setter?.call(control, value);
    control.dispatchEvent(new Event(control instanceof HTMLSelectElement ? 'change' : 'input', { bubbles: true }));
  });
}

/** Presses a key on an element. */
export function press(element: HTMLElement, key: string): void {
  act(() => {
    element.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
  });
}

/** Moves the focus away from a field, as leaving it does. */
export function leave(element: HTMLElement): void {
  act(() => element.blur());
}
