import type * as Y from 'yjs';
import { extractReferences, plainText } from '../blocks';
import { DERIVED_ORIGIN } from '../state';
import type { WorkspaceStore } from '../workspace';
import type { SearchIndex } from '../../search';
import type { DatabaseStore } from '../../databases/store';
import { isEdit } from './edits';

/** Quiet time before a page's derived data is recomputed, in milliseconds. */
export const DERIVE_DELAY = 400;

/** The least time between two touches of a page while it is edited, in milliseconds. */
export const TOUCH_INTERVAL = 2000;

/** What keeping a page's derived data up to date writes to. */
export interface DeriveTargets {
  readonly store: WorkspaceStore;
  readonly index: Pick<SearchIndex, 'setText'>;
  readonly dbs: Pick<DatabaseStore, 'syncInlinePresence'>;
}

/**
 * Keeps an open page's links, reminders, inline-database presence and search text derived
 * from its body, and touches the page while the user edits it; returns the stop function,
 * which runs a derive still waiting. A waiting derive sits in `waiting` until it runs, so
 * closing the window can run it at once. The first derive waits the quiet time too, so an
 * opened page's body is drawn before its text is read again.
 */
export function watchDerived(
  { store, index, dbs }: DeriveTargets,
  pageId: string,
  doc: Y.Doc,
  waiting: Set<() => void>,
): () => void {
  const fragment = doc.getXmlFragment('content');
  let lastTouch = -Infinity;
  let pending: ReturnType<typeof setTimeout> | null = null;

  const derive = () => {
    pending = null;
    waiting.delete(deriveNow);
    if (!store.getPage(pageId)) return;
    index.setText(pageId, plainText(fragment));
    const refs = extractReferences(fragment);
    store.batch(() => {
      store.applyDerived(pageId, refs);
      // Blocks inside a synced block live in another document, so presence cannot be judged here.
      if (refs.syncedIds.length === 0) dbs.syncInlinePresence(pageId, refs.databaseIds);
    }, DERIVED_ORIGIN);
  };

  const deriveNow = () => {
    if (pending === null) return;
    clearTimeout(pending);
    derive();
  };

  const later = () => {
    if (pending !== null) clearTimeout(pending);
    pending = setTimeout(derive, DERIVE_DELAY);
    waiting.add(deriveNow);
  };

  const onUpdate = (_update: Uint8Array, _origin: unknown, _doc: Y.Doc, transaction: Y.Transaction) => {
    const now = Date.now();
    if (isEdit(transaction) && now - lastTouch > TOUCH_INTERVAL) {
      lastTouch = now;
      store.touch(pageId);
    }
    later();
  };

  doc.on('update', onUpdate);
  later();

  return () => {
    doc.off('update', onUpdate);
    deriveNow();
  };
}
