import { Fragment, type Node as PMNode } from '@tiptap/pm/model';
import { TextSelection, type Transaction } from '@tiptap/pm/state';
import type { JSONContent, Range } from '@tiptap/core';
import type { StateCommand } from './turnInto';

/**
 * Inserts blocks (block JSON) at the cursor's text block: in place of it when it is an
 * empty paragraph, otherwise right after it inside the same container; the typed range
 * (a slash query, say) is deleted first. The cursor lands at the first text block of the
 * new content.
 */
export function insertBlocks(content: readonly JSONContent[], range?: Range): StateCommand {
  return (state, dispatch) => {
    const tr = state.tr;
    if (range) tr.delete(range.from, range.to);
    const blocks = Fragment.fromArray(content.map((block) => state.schema.nodeFromJSON(block)));
    const start = insertAt(tr, blocks);
    if (start === null) return false;
    const cursor = firstTextblockStart(tr.doc, start, start + blocks.size);
    if (cursor !== null) tr.setSelection(TextSelection.create(tr.doc, cursor));
    dispatch?.(tr.scrollIntoView());
    return true;
  };
}

/** Puts the blocks in and returns where they start. */
function insertAt(tr: Transaction, blocks: Fragment): number | null {
  const { $from } = tr.selection;
  let depth = $from.depth;
  while (depth > 0 && !$from.node(depth).isTextblock) depth -= 1;
  if (depth === 0) {
    const at = tr.selection.from;
    tr.insert(at, blocks);
    return at;
  }
  const block = $from.node(depth);
  const before = $from.before(depth);
  if (block.type.name === 'paragraph' && block.content.size === 0) {
    tr.replaceWith(before, $from.after(depth), blocks);
    return before;
  }
  const after = $from.after(depth);
  tr.insert(after, blocks);
  return after;
}

/** The inside start of the first text block between two positions, not entering atoms. */
function firstTextblockStart(doc: PMNode, from: number, to: number): number | null {
  let found: number | null = null;
  doc.nodesBetween(from, Math.min(to, doc.content.size), (node, pos) => {
    if (found !== null) return false;
    if (node.isTextblock) {
      found = pos + 1;
      return false;
    }
    return !node.isAtom;
  });
  return found;
}
