import { useEffect, useState } from 'react';
import type * as Y from 'yjs';
import { isFresh, type AppController } from '../../../core/app';

/** The body document of a shown page, once usable, and whether its stored updates are in. */
export interface PageDoc {
  readonly doc: Y.Doc;
  /** Settles when the stored updates have been applied. */
  readonly ready: Promise<unknown>;
}

/**
 * Borrows "page:<id>" while the page is shown and runs its watcher. A fresh page's document
 * is used at once, so typing need not wait for storage; any other page waits for `ready`.
 * Leaving the page stops the watcher and releases the handle.
 */
export function usePageDoc(app: AppController, pageId: string, wanted: boolean): PageDoc | null {
  const [current, setCurrent] = useState<PageDoc | null>(null);
  useEffect(() => {
    if (!wanted) return;
    const handle = app.registry.acquire(`page:${pageId}`);
    let stop: (() => void) | null = null;
    let live = true;
    const use = () => {
      if (!live) return;
      stop = app.watchPage(pageId, handle.doc);
      setCurrent({ doc: handle.doc, ready: handle.ready });
    };
    if (isFresh(app, pageId, Date.now())) use();
    // A document that cannot be loaded keeps the loading box.
    else handle.ready.then(use, () => {});
    return () => {
      live = false;
      stop?.();
      handle.release();
      setCurrent(null);
    };
  }, [app, pageId, wanted]);
  return current;
}
