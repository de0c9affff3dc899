import { NodeSelection, type EditorState } from '@tiptap/pm/state';
import { BlockRangeSelection } from './BlockRangeSelection';
import { holdsTopBlocks } from './kinds';

const CURRENT_BLOCK_TYPES = new Set(['listItem', 'taskItem', 'details', 'callout', 'blockquote']);

/**
 * The position of the block that block-level keys act on: a whole selected block (or the
 * first of a block range), else the nearest item, toggle, callout or quote around the
 * cursor, else the block that sits directly on the page or in a column. Null in an empty
 * document.
 */
export function currentBlockPos(state: EditorState): number | null {
  const { selection } = state;
  // A block range sits between blocks, where no block is around it: take its first one.
  if (selection instanceof NodeSelection || selection instanceof BlockRangeSelection) return selection.from;
  const { $from } = selection;
  for (let depth = $from.depth; depth > 0; depth -= 1) {
    const node = $from.node(depth);
    if (CURRENT_BLOCK_TYPES.has(node.type.name) || holdsTopBlocks($from.node(depth - 1))) return $from.before(depth);
  }
  return state.doc.childCount > 0 ? 0 : null;
}
