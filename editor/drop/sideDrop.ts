import { Fragment, type Node as PMNode, type ResolvedPos, type Slice } from '@tiptap/pm/model';
import type { EditorState, Transaction } from '@tiptap/pm/state';
import { holdsTopBlocks } from '../commands';
import { clearIds } from '../schema/blockIds';

/** Which edge of a block a drop lands on. */
export type DropSide = 'left' | 'right';

/** A block's horizontal extent on screen. */
export interface BlockBox {
  readonly left: number;
  readonly right: number;
  readonly width: number;
}

/**
 * The edge of a block that a pointer at `x` is on: the right side is a band of at most
 * 48 px (15% of narrow blocks) reaching 24 px past the edge; the left side the first 8 px
 * and 4 px before it.
 */
export function sideAt(box: BlockBox, x: number): DropSide | null {
  if (x > box.right - Math.min(48, 0.15 * box.width) && x <= box.right + 24) return 'right';
  if (x < box.left + 8 && x >= box.left - 4) return 'left';
  return null;
}

/** The position of the block directly on the page or in a column around a resolved position. */
export function dropTargetAt($pos: ResolvedPos): number | null {
  for (let depth = $pos.depth; depth > 0; depth -= 1) {
    if (holdsTopBlocks($pos.node(depth - 1))) return $pos.before(depth);
  }
  // Between blocks: the block right after the position when it sits on the page or in a column.
  if ($pos.nodeAfter && holdsTopBlocks($pos.parent)) return $pos.pos;
  return null;
}

/** The blocks a dragged slice contributes to a new column: column groups and columns give their blocks. */
export function columnBlocks(slice: Slice): PMNode[] {
  const blocks: PMNode[] = [];
  const collect = (node: PMNode): void => {
    if (node.type.name === 'columnList' || node.type.name === 'column') node.forEach(collect);
    else if (node.isBlock) blocks.push(node);
  };
  slice.content.forEach(collect);
  return blocks;
}

/**
 * Drops dragged content beside the block at `targetPos`, making or widening a column
 * group. For a move, the dragged selection (`from`–`to`) goes first; a copy gets fresh ids.
 * Returns null when no columns can be made, so the ordinary drop applies.
 */
export function dropBeside(
  state: EditorState,
  slice: Slice,
  dragged: { readonly from: number; readonly to: number; readonly move: boolean },
  targetPos: number,
  side: DropSide,
): Transaction | null {
  const found = columnBlocks(slice);
  const target = state.doc.nodeAt(targetPos);
  if (found.length === 0 || !target) return null;
  if (dragged.move && targetPos < dragged.to && targetPos + target.nodeSize > dragged.from) return null;
  const blocks = dragged.move ? Fragment.fromArray(found) : clearIds(Fragment.fromArray(found));
  const schema = state.schema;
  const tr = state.tr;
  let pos = targetPos;
  if (dragged.move) {
    tr.deleteRange(dragged.from, dragged.to);
    pos = tr.mapping.map(targetPos, 1);
  }
  const $pos = tr.doc.resolve(pos);
  const block = $pos.nodeAfter;
  if (!block) return null;
  const column = schema.nodes.column!.create(null, blocks);
  if ($pos.parent.type.name === 'column') {
    const columnPos = $pos.before();
    tr.insert(side === 'left' ? columnPos : columnPos + $pos.parent.nodeSize, column);
  } else if (block.type.name === 'columnList') {
    tr.insert(side === 'left' ? pos + 1 : pos + block.nodeSize - 1, column);
  } else {
    const targetColumn = schema.nodes.column!.create(null, block);
    const pair = side === 'left' ? [column, targetColumn] : [targetColumn, column];
    tr.replaceWith(pos, pos + block.nodeSize, schema.nodes.columnList!.create(null, Fragment.fromArray(pair)));
  }
  return tr.scrollIntoView();
}
