import { Fragment } from '@tiptap/pm/model';
import { NodeSelection, Selection, TextSelection } from '@tiptap/pm/state';
import { clearIds } from '../schema/blockIds';
import { blockAt, carriesColor } from './kinds';
import type { StateCommand } from './turnInto';

/** Inserts a copy of the block at `pos` right after it (ids cleared) and selects the copy. */
export function duplicateBlock(pos: number): StateCommand {
  return (state, dispatch) => {
    const node = blockAt(state.doc, pos);
    if (!node) return false;
    const at = pos + node.nodeSize;
    const tr = state.tr.insert(at, clearIds(Fragment.from(node)));
    tr.setSelection(NodeSelection.create(tr.doc, at));
    dispatch?.(tr.scrollIntoView());
    return true;
  };
}

/** Inserts a copy of the sibling blocks between `from` and `to` right after them (ids cleared). */
export function duplicateRange(from: number, to: number): StateCommand {
  return (state, dispatch) => {
    dispatch?.(state.tr.insert(to, clearIds(state.doc.slice(from, to).content)).scrollIntoView());
    return true;
  };
}

/** Removes the block at `pos`. */
export function deleteBlock(pos: number): StateCommand {
  return (state, dispatch) => {
    const node = blockAt(state.doc, pos);
    if (!node) return false;
    dispatch?.(state.tr.delete(pos, pos + node.nodeSize).scrollIntoView());
    return true;
  };
}

/** Selects the block at `pos` as a whole. */
export function selectBlock(pos: number): StateCommand {
  return (state, dispatch) => {
    const node = blockAt(state.doc, pos);
    if (!node) return false;
    dispatch?.(state.tr.setSelection(NodeSelection.create(state.doc, pos)));
    return true;
  };
}

/** Puts the selection on a block: atoms and leaves whole, others a cursor at their nearest start. */
export function focusBlock(pos: number): StateCommand {
  return (state, dispatch) => {
    const node = blockAt(state.doc, pos);
    if (!node) return false;
    const selection =
      node.isAtom || node.isLeaf
        ? NodeSelection.create(state.doc, pos)
        : (Selection.findFrom(state.doc.resolve(pos + 1), 1, true) ?? TextSelection.near(state.doc.resolve(pos + 1)));
    dispatch?.(state.tr.setSelection(selection).scrollIntoView());
    return true;
  };
}

/**
 * Colours the block at `pos` (null: default); a block that has no colour of its own
 * passes it to every block inside that has one, so colouring a list colours its items.
 */
export function colorBlock(pos: number, color: string | null): StateCommand {
  return (state, dispatch) => {
    const node = blockAt(state.doc, pos);
    if (!node) return false;
    const tr = state.tr;
    if (carriesColor(node.type)) tr.setNodeAttribute(pos, 'blockColor', color);
    else {
      node.descendants((child, offset) => {
        if (carriesColor(child.type)) tr.setNodeAttribute(pos + 1 + offset, 'blockColor', color);
      });
    }
    dispatch?.(tr);
    return true;
  };
}
