import type * as Y from 'yjs';
import { extractReferences, plainText } from '../blocks';
import { DERIVED_ORIGIN } from '../state';
import type { AppController } from './AppController';
import { isEdit } from './edits';

/** Quiet time before a page's derived data is recomputed, in milliseconds. */
export const DERIVE_DELAY = 400;

/** The least time between two touches of a page while it is edited, in milliseconds. */
export const TOUCH_INTERVAL = 2000;

/**
 * Keeps an open page's links, reminders, inline-database presence and search text
 * derived from its body, and touches the page while the user edits it.
 */
export function watchPage(app: AppController, pageId: string, doc: Y.Doc): () => void {
  app.watched.get(pageId)?.();
  const stopVersions = app.watchVersions(pageId, doc);
  const fragment = doc.getXmlFragment('content');
  let lastTouch = -Infinity;
  let pending: ReturnType<typeof setTimeout> | null = null;

  const derive = () => {
    pending = null;
    app.pendingDerives.delete(deriveNow);
    const { store } = app;
    if (!store.getPage(pageId)) return;
    app.index.setText(pageId, plainText(fragment));
    const refs = extractReferences(fragment);
    store.batch(() => {
      store.applyDerived(pageId, refs);
      // Blocks inside a synced block live in another document, so presence cannot be judged here.
      if (refs.syncedIds.length === 0) app.dbs.syncInlinePresence(pageId, refs.databaseIds);
    }, DERIVED_ORIGIN);
  };

  // Closing the window runs what the debounce still holds, so nothing derived is lost.
  const deriveNow = () => {
    if (pending === null) return;
    clearTimeout(pending);
    derive();
  };

  const onUpdate = (_update: Uint8Array, _origin: unknown, _doc: Y.Doc, transaction: Y.Transaction) => {
    const now = Date.now();
    if (isEdit(transaction) && now - lastTouch > TOUCH_INTERVAL) {
      lastTouch = now;
      app.store.touch(pageId);
    }
    if (pending !== null) clearTimeout(pending);
    pending = setTimeout(derive, DERIVE_DELAY);
    app.pendingDerives.add(deriveNow);
  };

  doc.on('update', onUpdate);
  derive();

  const stop = () => {
    doc.off('update', onUpdate);
    stopVersions();
    deriveNow();
    if (app.watched.get(pageId) === stop) app.watched.delete(pageId);
  };
  app.watched.set(pageId, stop);
  return stop;
}
