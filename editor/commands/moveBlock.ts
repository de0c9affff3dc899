import { Fragment } from '@tiptap/pm/model';
import { NodeSelection, TextSelection, type EditorState } from '@tiptap/pm/state';
import { BlockRangeSelection } from './BlockRangeSelection';
import { isItem } from './kinds';
import type { StateCommand } from './turnInto';

/**
 * The blocks that move, as the span they fill: a block range or a whole selected block,
 * else the innermost list or to-do item around the cursor, else the block directly on
 * the page (a whole column group).
 */
function movingUnit(state: EditorState): { from: number; to: number } | null {
  const { selection } = state;
  if (selection instanceof NodeSelection || selection instanceof BlockRangeSelection) return { from: selection.from, to: selection.to };
  const { $from } = selection;
  for (let depth = $from.depth; depth > 0; depth -= 1) if (isItem($from.node(depth))) return { from: $from.before(depth), to: $from.after(depth) };
  return $from.depth > 0 ? { from: $from.before(1), to: $from.after(1) } : null;
}

/** Swaps the moving blocks with their previous (−1) or next (+1) sibling; the selection moves along. */
export function moveBlock(direction: -1 | 1): StateCommand {
  return (state, dispatch) => {
    const unit = movingUnit(state);
    if (unit === null) return false;
    const sibling = direction < 0 ? state.doc.resolve(unit.from).nodeBefore : state.doc.resolve(unit.to).nodeAfter;
    if (!sibling) return false;
    const blocks = state.doc.slice(unit.from, unit.to).content;
    const shift = direction < 0 ? -sibling.nodeSize : sibling.nodeSize;
    const tr = state.tr.replaceWith(
      Math.min(unit.from, unit.from + shift),
      Math.max(unit.to, unit.to + shift),
      direction < 0 ? blocks.append(Fragment.from(sibling)) : Fragment.from(sibling).append(blocks),
    );
    const { selection } = state;
    if (selection instanceof NodeSelection) tr.setSelection(NodeSelection.create(tr.doc, selection.from + shift));
    else if (selection instanceof BlockRangeSelection) tr.setSelection(new BlockRangeSelection(tr.doc.resolve(selection.anchor + shift), tr.doc.resolve(selection.head + shift)));
    else tr.setSelection(TextSelection.create(tr.doc, selection.anchor + shift, selection.head + shift));
    dispatch?.(tr.scrollIntoView());
    return true;
  };
}
