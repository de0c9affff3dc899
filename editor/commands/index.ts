import type { Editor } from '@tiptap/core';
import type { StateCommand } from './turnInto';

export type { TurnIntoKind } from './kinds';
export { kindAt, carriesColor, carriesId, holdsTopBlocks } from './kinds';
export { turnInto, toggleBlocks, type StateCommand } from './turnInto';
export { insertBlocks } from './insertBlocks';
export { duplicateBlock, deleteBlock, selectBlock, focusBlock, colorBlock, withoutIds } from './blockCommands';
export { moveBlock } from './moveBlock';
export { currentBlockPos } from './currentBlock';
export { editorEvents, publishEditorEvent, type EditorEvent, type EditorEventChannel } from './events';

/** Runs a state command on an editor, dispatching through its view. */
export function runCommand(editor: Editor, command: StateCommand): boolean {
  return command(editor.state, (tr) => editor.view.dispatch(tr));
}
