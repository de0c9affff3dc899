import { Extension } from '@tiptap/core';
import { Plugin, PluginKey } from '@tiptap/pm/state';
import { Decoration, DecorationSet } from '@tiptap/pm/view';
import { BlockRangeSelection, extendBlockSelection, runCommand } from '../commands';

/** Block-range selection: Shift-ArrowUp/Down from a selected block take in neighbours, shown with "block-range-selected". */
export const BlockRangeSelect = Extension.create({
  name: 'blockRangeSelect',
  priority: 1000,
  addKeyboardShortcuts() {
    return {
      'Shift-ArrowUp': () => runCommand(this.editor, extendBlockSelection(-1)),
      'Shift-ArrowDown': () => runCommand(this.editor, extendBlockSelection(1)),
    };
  },
  addProseMirrorPlugins() {
    return [
      new Plugin({
        key: new PluginKey('blockRangeSelect'),
        props: {
          decorations(state) {
            const { selection } = state;
            if (!(selection instanceof BlockRangeSelection)) return null;
            return DecorationSet.create(
              state.doc,
              selection.blockPositions().map((pos) => Decoration.node(pos, pos + state.doc.nodeAt(pos)!.nodeSize, { class: 'block-range-selected' })),
            );
          },
        },
      }),
    ];
  },
});
