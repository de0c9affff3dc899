import { NodeSelection } from '@tiptap/pm/state';
import { BlockRangeSelection } from './BlockRangeSelection';
import type { StateCommand } from './turnInto';

/**
 * Shift-ArrowUp/Down over whole blocks: from a selected block or a block range, the
 * moving end takes in (or gives back) the sibling block above or below.
 */
export function extendBlockSelection(direction: -1 | 1): StateCommand {
  return (state, dispatch) => {
    const { selection, doc } = state;
    let anchorPos: number;
    let headPos: number;
    if (selection instanceof NodeSelection && selection.node.isBlock) {
      anchorPos = headPos = selection.from;
    } else if (selection instanceof BlockRangeSelection) {
      const blocks = selection.blockPositions();
      const forward = selection.head > selection.anchor;
      anchorPos = forward ? blocks[0]! : blocks.at(-1)!;
      headPos = forward ? blocks.at(-1)! : blocks[0]!;
    } else return false;
    const $head = doc.resolve(headPos);
    const index = $head.index();
    const parent = $head.parent;
    if (direction < 0 ? index === 0 : index + 1 >= parent.childCount) return true;
    const next = direction < 0 ? headPos - parent.child(index - 1).nodeSize : headPos + parent.child(index).nodeSize;
    dispatch?.(state.tr.setSelection(BlockRangeSelection.between(doc, anchorPos, next)).scrollIntoView());
    return true;
  };
}
