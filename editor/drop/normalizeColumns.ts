import { Fragment, type Node as PMNode } from '@tiptap/pm/model';
import type { Transaction } from '@tiptap/pm/state';
import { changedWindow } from '../schema/changedWindow';

/** Whether a column holds nothing but one empty paragraph. */
function isEmptyColumn(column: PMNode): boolean {
  const only = column.firstChild;
  return column.childCount === 1 && only !== null && only.type.name === 'paragraph' && only.content.size === 0;
}

/** The ids of the columns between two positions of a document that hold something. */
function filledColumnIds(doc: PMNode, from: number, to: number): Set<string> {
  const ids = new Set<string>();
  if (from >= to) return ids;
  doc.nodesBetween(from, to, (node) => {
    if (node.type.name === 'column' && typeof node.attrs.id === 'string' && !isEmptyColumn(node)) ids.add(node.attrs.id);
    // Text never holds columns; skipping it keeps this cheap on every keystroke of a long page.
    return !node.isTextblock && !node.isAtom;
  });
  return ids;
}

/** What a column group becomes, or null when it stays as it is. */
function tidiedGroup(group: PMNode, filledBefore: Set<string>): Fragment | PMNode | null {
  const kept: PMNode[] = [];
  group.forEach((column) => {
    const emptied = isEmptyColumn(column) && typeof column.attrs.id === 'string' && filledBefore.has(column.attrs.id);
    if (!emptied) kept.push(column);
  });
  if (kept.length === 0) return group.type.schema.nodes.paragraph!.create();
  if (kept.length === 1) return kept[0]!.content;
  return kept.length < group.childCount ? group.copy(Fragment.fromArray(kept)) : null;
}

/**
 * Tidies column groups after an edit: columns that this edit emptied are dropped, a group
 * left with one column gives way to that column's blocks, and a group left with none to
 * an empty paragraph. Fresh empty columns stay. Adds its steps to `tr`; returns whether
 * it changed anything.
 */
export function normalizeColumns(previous: PMNode, tr: Transaction): boolean {
  // Only top-level blocks the edit replaced can hold a column it emptied: the rest are the blocks they were.
  const edited = changedWindow(previous, tr.doc);
  const filledBefore = filledColumnIds(previous, edited.fromBefore, edited.toBefore);
  let changed = false;
  // One group at a time, the last one in the document first, scanning afresh each time so
  // that a group inside a column is settled before the group around it is looked at.
  for (;;) {
    let found: { pos: number; replacement: Fragment | PMNode; size: number } | null = null;
    const { fromAfter, toAfter } = changedWindow(previous, tr.doc);
    if (fromAfter >= toAfter) return changed;
    tr.doc.nodesBetween(fromAfter, toAfter, (node, pos) => {
      if (node.type.name !== 'columnList') return !node.isTextblock && !node.isAtom;
      const replacement = tidiedGroup(node, filledBefore);
      if (replacement) found = { pos, replacement, size: node.nodeSize };
      return true;
    });
    if (!found) return changed;
    const { pos, replacement, size } = found as { pos: number; replacement: Fragment | PMNode; size: number };
    tr.replaceWith(pos, pos + size, replacement);
    changed = true;
  }
}
