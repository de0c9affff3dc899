import type * as Y from 'yjs';
import type { VersionHistory, VersionReason } from '../../history';
import type { WorkspaceStore } from '../workspace';
import { isEdit } from './edits';

/** How long after the first unsaved change a version is taken, in milliseconds. */
export const VERSION_DELAY = 600_000;

/**
 * Takes snapshots of an open page: "first" when it has none, "edit" at most every ten
 * minutes while changes come in, "close" on stop when changes are unsaved.
 */
export function watchVersions(
  { store, history }: { readonly store: Pick<WorkspaceStore, 'getPage'>; readonly history: VersionHistory },
  pageId: string,
  doc: Y.Doc,
): () => void {
  let dirty = false;
  let timer: ReturnType<typeof setTimeout> | null = null;
  const save = (reason: VersionReason) => {
    const title = store.getPage(pageId)?.title ?? '';
    // A snapshot that fails must never disturb editing.
    history.saveVersion(pageId, doc, title, reason).catch(() => {});
  };
  history.latestVersion(pageId).then(
    (latest) => {
      if (!latest) save('first');
    },
    () => {},
  );
  const onUpdate = (_update: Uint8Array, _origin: unknown, _doc: Y.Doc, transaction: Y.Transaction) => {
    if (!isEdit(transaction)) return;
    dirty = true;
    if (timer !== null) return;
    timer = setTimeout(() => {
      timer = null;
      if (!dirty) return;
      dirty = false;
      save('edit');
    }, VERSION_DELAY);
  };
  doc.on('update', onUpdate);
  return () => {
    doc.off('update', onUpdate);
    if (timer !== null) clearTimeout(timer);
    timer = null;
    if (dirty) save('close');
    dirty = false;
  };
}
