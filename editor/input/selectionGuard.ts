import { Extension } from '@tiptap/core';
import { NodeSelection, Plugin, PluginKey, TextSelection } from '@tiptap/pm/state';

/** The key of the plugin that keeps node selections on selectable blocks. */
export const selectionGuardKey = new PluginKey('selectionGuard');

/**
 * Turns a node selection that lands on text into a text selection there. The shared document's
 * undo puts a selected block back by a position kept from before the edit, which after a
 * change of columns can point at the block's text: the view then failed to scroll to it and
 * the history broke off.
 */
export const SelectionGuard = Extension.create({
  name: 'selectionGuard',
  addProseMirrorPlugins() {
    return [
      new Plugin({
        key: selectionGuardKey,
        appendTransaction: (_transactions, _old, state) => {
          const { selection } = state;
          if (!(selection instanceof NodeSelection) || NodeSelection.isSelectable(selection.node)) return null;
          return state.tr.setSelection(TextSelection.near(state.doc.resolve(selection.from))).setMeta('addToHistory', false);
        },
      }),
    ];
  },
});
