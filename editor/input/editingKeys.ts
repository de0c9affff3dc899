import { Extension, type Editor } from '@tiptap/core';
import { NodeSelection, Plugin } from '@tiptap/pm/state';
import { editorContext } from '../editorContext';
import {
  BlockRangeSelection,
  currentBlockPos,
  duplicateBlock,
  duplicateRange,
  moveBlock,
  publishEditorEvent,
  runCommand,
  selectBlock,
  turnInto,
  type StateCommand,
  type TurnIntoKind,
} from '../commands';
import { BlockCatalogue } from '../slash/catalogue';
import { applyLastColor } from './lastColor';
import { openPageBlock } from '../schema/workspaceBlocks';
import { enterInSummary, exitToggle, unwrapToggleAtStart } from './toggleKeys';

const TURN_KEYS: readonly TurnIntoKind[] = ['paragraph', 'h1', 'h2', 'h3', 'todo', 'bullet', 'numbered', 'toggle', 'code'];

/** Flips `checked` of the innermost to-do item or `open` of the innermost toggle around the cursor. */
const flipCheckOrOpen: StateCommand = (state, dispatch) => {
  const { $from } = state.selection;
  for (let depth = $from.depth; depth > 0; depth -= 1) {
    const node = $from.node(depth);
    const attr = node.type.name === 'taskItem' ? 'checked' : node.type.name === 'details' ? 'open' : null;
    if (attr) {
      dispatch?.(state.tr.setNodeAttribute($from.before(depth), attr, node.attrs[attr] !== true));
      return true;
    }
  }
  return false;
};

function onCurrentBlock(editor: Editor, act: (pos: number) => boolean): boolean {
  const pos = currentBlockPos(editor.state);
  return pos !== null && act(pos);
}

/** The page editor's own keys; they come before the standard editing keys. */
export const EditingKeys = Extension.create({
  name: 'editingKeys',
  priority: 1000,
  addKeyboardShortcuts() {
    const editor = this.editor;
    const run = (command: StateCommand) => () => runCommand(editor, command);
    const turnKeys = Object.fromEntries(TURN_KEYS.map((kind, digit) => [`Mod-Alt-${digit}`, run(turnInto(kind))]));
    return {
      ...turnKeys,
      'Mod-Alt-9': () => {
        const host = editorContext(editor).host;
        const page = BlockCatalogue.find((item) => item.id === 'page');
        if (!host || !page) return false;
        const at = editor.state.selection.from;
        page.run(editor, host, { from: at, to: at });
        return true;
      },
      // At the end of the page a block range stays as it is, not turned into a text selection by the browser.
      'Mod-Shift-ArrowUp': () => runCommand(editor, moveBlock(-1)) || editor.state.selection instanceof BlockRangeSelection,
      'Mod-Shift-ArrowDown': () => runCommand(editor, moveBlock(1)) || editor.state.selection instanceof BlockRangeSelection,
      'Mod-d': () => {
        // Like the block menu's Duplicate, whose hint this key is: a block range is copied whole.
        const { selection } = editor.state;
        if (selection instanceof BlockRangeSelection) return runCommand(editor, duplicateRange(selection.from, selection.to));
        return onCurrentBlock(editor, (pos) => runCommand(editor, duplicateBlock(pos)));
      },
      'Mod-Enter': run(flipCheckOrOpen),
      'Mod-k': () => {
        if (editor.state.selection.empty) return false;
        publishEditorEvent(editor, { type: 'link' });
        return true;
      },
      'Mod-/': () => onCurrentBlock(editor, (pos) => (publishEditorEvent(editor, { type: 'openBlockMenu', pos }), true)),
      'Mod-Shift-h': () => applyLastColor(editor),
      Enter: () => {
        const { selection } = editor.state;
        // A selected page block opens, as a click on it does.
        if (selection instanceof NodeSelection && openPageBlock(selection.node, editor)) return true;
        return runCommand(editor, exitToggle(false)) || runCommand(editor, enterInSummary);
      },
      Backspace: () => {
        const { selection } = editor.state;
        if (!selection.empty || selection.$from.parentOffset !== 0) return false;
        return runCommand(editor, exitToggle(false)) || runCommand(editor, unwrapToggleAtStart);
      },
      'Shift-Tab': run(exitToggle(true)),
      Escape: () => {
        if (editor.state.selection instanceof NodeSelection) return false;
        return onCurrentBlock(editor, (pos) => runCommand(editor, selectBlock(pos)));
      },
    };
  },
  addProseMirrorPlugins() {
    const editor = this.editor;
    return [
      new Plugin({
        props: {
          handleDOMEvents: {
            // Mod-Shift-/ belongs to the page ("Show keyboard shortcuts"). Where the browser names
            // the key "/" rather than "?", the key bindings would take it for Mod-/ without its
            // shift; the event is left to go on to the page instead.
            keydown: (_view, event) => (event.ctrlKey || event.metaKey) && event.shiftKey && (event.code === 'Slash' || event.key === '/' || event.key === '?'),
            // The browser's own undo (Ctrl+Z while the focus is elsewhere on the page, or the
            // context menu) would rewrite the text behind the editor's back; use the editor's.
            beforeinput: (_view, event) => {
              if (event.inputType !== 'historyUndo' && event.inputType !== 'historyRedo') return false;
              event.preventDefault();
              if (event.inputType === 'historyUndo') editor.commands.undo();
              else editor.commands.redo();
              return true;
            },
          },
        },
      }),
    ];
  },
});
