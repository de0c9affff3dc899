import type * as Y from 'yjs';

/**
 * Whether a transaction on a page body is the user's own edit: local, and not kept out of the
 * undo history. The editor binding carries a ProseMirror transaction's "addToHistory: false"
 * into the shared document's transaction, so the ids and other repairs an editor makes on open
 * mark themselves that way.
 */
export function isEdit(transaction: Y.Transaction): boolean {
  return transaction.local && transaction.meta.get('addToHistory') !== false;
}
