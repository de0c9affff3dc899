import { Extension } from '@tiptap/core';
import { Plugin, PluginKey, TextSelection } from '@tiptap/pm/state';
import type { EditorView } from '@tiptap/pm/view';

/** The key of the plugin that takes clicks in the empty space below the last block. */
export const clickBelowKey = new PluginKey('clickBelow');

/**
 * Puts the caret at the end of the last block when the empty space under it is clicked; the
 * browser put it nowhere, and what was typed next went nowhere. After a last block without text
 * of its own, a new empty paragraph takes the caret.
 */
function clickBelow(view: EditorView, event: MouseEvent): boolean {
  if (event.button !== 0 || event.target !== view.dom || !view.editable) return false;
  const last = view.dom.lastElementChild;
  if (!last || event.clientY <= last.getBoundingClientRect().bottom) return false;
  const { state } = view;
  const end = state.doc.content.size;
  const lastBlock = state.doc.lastChild;
  const tr = state.tr;
  if (lastBlock?.isTextblock) tr.setSelection(TextSelection.create(tr.doc, end - 1));
  else {
    tr.insert(end, state.schema.nodes.paragraph!.create());
    tr.setSelection(TextSelection.create(tr.doc, end + 1));
  }
  event.preventDefault();
  view.dispatch(tr.scrollIntoView());
  view.focus();
  return true;
}

/** The click in the empty space below the last block. */
export const ClickBelow = Extension.create({
  name: 'clickBelow',
  addProseMirrorPlugins() {
    return [new Plugin({ key: clickBelowKey, props: { handleDOMEvents: { mousedown: clickBelow } } })];
  },
});
