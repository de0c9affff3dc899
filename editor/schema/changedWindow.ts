import type { Node as PmNode } from '@tiptap/pm/model';

/** Where two versions of a document differ, as position ranges of their top-level children. */
export interface ChangedWindow {
  readonly fromBefore: number;
  readonly toBefore: number;
  readonly fromAfter: number;
  readonly toAfter: number;
}

function childStart(doc: PmNode, index: number): number {
  let pos = 0;
  for (let i = 0; i < index; i += 1) pos += doc.child(i).nodeSize;
  return pos;
}

/**
 * The top-level children that differ between two documents (unchanged children are the same objects), so that
 * work after a change can look at what changed instead of the whole document. Empty ranges when nothing did.
 */
export function changedWindow(before: PmNode, after: PmNode): ChangedWindow {
  let start = 0;
  while (start < before.childCount && start < after.childCount && before.child(start) === after.child(start)) start += 1;
  let endBefore = before.childCount;
  let endAfter = after.childCount;
  while (endBefore > start && endAfter > start && before.child(endBefore - 1) === after.child(endAfter - 1)) {
    endBefore -= 1;
    endAfter -= 1;
  }
  return {
    fromBefore: childStart(before, start),
    toBefore: childStart(before, endBefore),
    fromAfter: childStart(after, start),
    toAfter: childStart(after, endAfter),
  };
}
