import { Fragment } from '@tiptap/pm/model';
import { NodeSelection, TextSelection, type EditorState } from '@tiptap/pm/state';
import { isItem } from './kinds';
import type { StateCommand } from './turnInto';

/**
 * The block that moves: a whole selected block, else the innermost list or to-do item
 * around the cursor, else the block directly on the page (a whole column group).
 */
function movingUnit(state: EditorState): number | null {
  const { selection } = state;
  if (selection instanceof NodeSelection) return selection.from;
  const { $from } = selection;
  for (let depth = $from.depth; depth > 0; depth -= 1) if (isItem($from.node(depth))) return $from.before(depth);
  return $from.depth > 0 ? $from.before(1) : null;
}

/** Swaps the moving block with its previous (−1) or next (+1) sibling; the selection moves along. */
export function moveBlock(direction: -1 | 1): StateCommand {
  return (state, dispatch) => {
    const pos = movingUnit(state);
    if (pos === null) return false;
    const $pos = state.doc.resolve(pos);
    const unit = $pos.nodeAfter;
    const index = $pos.index();
    const sibling = direction < 0 ? (index > 0 ? $pos.parent.child(index - 1) : null) : index + 1 < $pos.parent.childCount ? $pos.parent.child(index + 1) : null;
    if (!unit || !sibling) return false;
    const start = direction < 0 ? pos - sibling.nodeSize : pos;
    const newPos = direction < 0 ? start : pos + sibling.nodeSize;
    const tr = state.tr.replaceWith(
      start,
      start + unit.nodeSize + sibling.nodeSize,
      Fragment.from(direction < 0 ? [unit, sibling] : [sibling, unit]),
    );
    const { selection } = state;
    if (selection instanceof NodeSelection) tr.setSelection(NodeSelection.create(tr.doc, newPos));
    else {
      const shift = newPos - pos;
      tr.setSelection(TextSelection.create(tr.doc, selection.anchor + shift, selection.head + shift));
    }
    dispatch?.(tr.scrollIntoView());
    return true;
  };
}
