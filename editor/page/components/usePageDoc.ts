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
 * A document loaded already (as start-up reads the start page's) is shown at the first draw.
 * Leaving the page stops the watcher and releases the handle.
 */
export function usePageDoc(app: AppController, pageId: string, wanted: boolean): PageDoc | null {
  const [current, setCurrent] = useState<PageDoc | null>(() => {
    const doc = wanted ? app.registry.loaded(`page:${pageId}`) : null;
    return doc && { doc, ready: Promise.resolve(doc) };
  });
  useEffect(() => {
    if (!wanted) return;
    const handle = app.registry.acquire(`page:${pageId}`);
    let stop: (() => void) | null = null;
    let live = true;
    const use = () => {
      if (!live) return;
      stop = app.watchPage(pageId, handle.doc);
      // The document shown at the first draw stays, so the editor is not built again.
      setCurrent((shown) => (shown?.doc === handle.doc ? shown : { doc: handle.doc, ready: handle.ready }));
    };
    if (isFresh(app, pageId, Date.now()) || app.registry.loaded(`page:${pageId}`)) use();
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
