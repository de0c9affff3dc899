// Database components drawn over a real store in memory, redrawn at will, and the few DOM events their tests send.
import { act, type ReactNode } from 'react';
import { createRoot, type Root } from 'react-dom/client';
import { DatabaseServicesContext, type DatabaseServices } from '../../databases/frame';
import { databaseServices } from './databaseScreens';

/**
 * The database services with files kept in memory (every file loads as "blob:" + its address),
 * a root to draw into with `render` as often as needed, and `unmount` to end it.
 */
export function databaseHarness(options: { files?: Partial<DatabaseServices['files']>; weekStart?: number } = {}) {
  const files: DatabaseServices['files'] = {
    uploadFile: async (file) => ({ src: `local:${file.name}`, name: file.name, size: file.size }),
    resolveFile: async (src) => src,
    hold: (src) => ({ url: Promise.resolve(`blob:${src}`), release: () => {} }),
    ...options.files,
  };
  const made = databaseServices({ files, weekStart: () => options.weekStart ?? 0 });
  const host = document.createElement('div');
  document.body.append(host);
  let root: Root | null = createRoot(host);
  return {
    services: made.services,
    store: made.services.dbs,
    workspace: made.workspace,
    opens: made.opened,
    host,
    /** Draws a tree inside the services. */
    render(node: ReactNode) {
      act(() => root!.render(<DatabaseServicesContext.Provider value={made.services}>{node}</DatabaseServicesContext.Provider>));
    },
    unmount() {
      act(() => root?.unmount());
      root = null;
      host.remove();
      document.body.innerHTML = '';
    },
  };
}

/** The element an aria-label names, else the control inside a <label> whose own text it is. */
export function byLabel<T extends Element = HTMLElement>(label: string, root: ParentNode = document): T {
  const found =
    [...root.querySelectorAll('[aria-label]')].find((el) => el.getAttribute('aria-label') === label) ??
    [...root.querySelectorAll('label')].find((l) => l.firstChild?.textContent?.trim() === label)?.querySelector('input, select, textarea');
  if (!found) throw new Error(`Nothing labelled ${label}`);
  return found as T;
}

/** The first button or menu entry whose text is exactly `text`. */
export function byText<T extends Element = HTMLElement>(text: string, root: ParentNode = document, selector = 'button, [role="option"], a, label'): T {
  const found = [...root.querySelectorAll(selector)].find((el) => el.textContent?.trim() === text);
  if (!found) throw new Error(`No ${selector} reading ${text}`);
  return found as T;
}

/** A click, as a pointer press and release would give. */
export function click(el: Element): void {
  act(() => {
    el.dispatchEvent(new MouseEvent('mousedown', { bubbles: true, cancelable: true }));
    el.dispatchEvent(new MouseEvent('mouseup', { bubbles: true, cancelable: true }));
    el.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true }));
  });
}

/** Replaces a field's text as typing would. */
export function type(el: HTMLInputElement | HTMLTextAreaElement, text: string): void {
  const proto = el instanceof HTMLTextAreaElement ? HTMLTextAreaElement.prototype : HTMLInputElement.prototype;
  act(() => {
    Object.getOwnPropertyDescriptor(proto, 'value')!.set!.call(el, text);
    el.dispatchEvent(new Event('input', { bubbles: true }));
  });
}

/** A key press on an element (the focused one by default). */
export function press(key: string, el: Element | null = document.activeElement, init: KeyboardEventInit = {}): void {
  act(() => {
    (el ?? document.body).dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true, ...init }));
  });
}
