import { TextSelection, type EditorState, type Transaction } from '@tiptap/pm/state';
import { toggleBlocks } from '../commands';

/**
 * Moves the last paragraph of a toggle's content out to just after the toggle (an empty
 * paragraph stays behind when it was the only block): what Enter does in an empty last
 * line of a toggle, and Shift-Tab with any last line.
 */
export function exitToggle(allowFilled: boolean) {
  return (state: EditorState, dispatch?: (tr: Transaction) => void): boolean => {
    const { selection } = state;
    const { $from } = selection;
    if (!selection.empty || $from.depth < 3) return false;
    const paragraph = $from.parent;
    const content = $from.node(-1);
    if (paragraph.type.name !== 'paragraph' || content.type.name !== 'detailsContent') return false;
    if ($from.index(-1) !== content.childCount - 1) return false;
    if (!allowFilled && paragraph.content.size > 0) return false;
    const details = $from.node(-2);
    const detailsPos = $from.before(-2);
    const offset = $from.parentOffset;
    const tr = state.tr;
    const after = detailsPos + details.nodeSize;
    tr.insert(after, paragraph);
    if (content.childCount === 1) tr.replaceWith($from.before(), $from.after(), state.schema.nodes.paragraph!.create());
    else tr.delete($from.before(), $from.after());
    const copyStart = tr.mapping.map(after, 1);
    tr.setSelection(TextSelection.create(tr.doc, copyStart - paragraph.nodeSize + 1 + offset));
    dispatch?.(tr.scrollIntoView());
    return true;
  };
}

/** Backspace at the start of a toggle's summary: the toggle goes back to plain blocks. */
export function unwrapToggleAtStart(state: EditorState, dispatch?: (tr: Transaction) => void): boolean {
  const { selection } = state;
  const { $from } = selection;
  if (!selection.empty || $from.parent.type.name !== 'detailsSummary' || $from.parentOffset !== 0) return false;
  const details = $from.node(-1);
  const pos = $from.before(-1);
  const tr = state.tr.replaceWith(pos, pos + details.nodeSize, toggleBlocks(details));
  tr.setSelection(TextSelection.create(tr.doc, pos + 1));
  dispatch?.(tr.scrollIntoView());
  return true;
}

/**
 * Enter in a toggle's summary: a new block at the start of the content when the toggle
 * is open, or right after the toggle when it is closed.
 */
export function enterInSummary(state: EditorState, dispatch?: (tr: Transaction) => void): boolean {
  const { $from } = state.selection;
  if ($from.parent.type.name !== 'detailsSummary') return false;
  const details = $from.node(-1);
  const pos = $from.before(-1);
  const tr = state.tr;
  const open = details.attrs.open === true;
  // Open: just inside the content, which follows the summary.
  const at = open ? $from.after() + 1 : pos + details.nodeSize;
  const first = details.lastChild?.firstChild;
  // A toggle just made holds one empty paragraph already: the cursor goes there instead of adding another.
  const reuse = open && first?.type.name === 'paragraph' && first.content.size === 0;
  if (!reuse) tr.insert(at, state.schema.nodes.paragraph!.create());
  tr.setSelection(TextSelection.create(tr.doc, at + 1));
  dispatch?.(tr.scrollIntoView());
  return true;
}
