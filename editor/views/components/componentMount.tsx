import type { ComponentType } from 'react';
import { createRoot } from 'react-dom/client';

/** A component drawn in a root of its own inside a block's view. */
export interface ComponentMount<P> {
  /** Draws the component again with new props. */
  render(props: P): void;
  /** Takes the component down. */
  remove(): void;
}

/** Draws a component inside a block's view, in its own root. */
export function mountComponent<P extends object>(container: HTMLElement, Component: ComponentType<P>, props: P): ComponentMount<P> {
  const root = createRoot(container);
  let gone = false;
  // Views are built and updated while the page's editor renders, where drawing another root
  // is not allowed; the next microtask is safe.
  const render = (next: P) =>
    queueMicrotask(() => {
      if (!gone) root.render(<Component {...next} />);
    });
  render(props);
  return {
    render,
    remove: () => {
      gone = true;
      queueMicrotask(() => root.unmount());
    },
  };
}
