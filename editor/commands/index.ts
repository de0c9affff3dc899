import type { Editor } from '@tiptap/core';
import type { EditorEvent } from '../EditorEventChannel';
import { editorContext } from '../editorContext';
import type { StateCommand } from './turnInto';

export type { TurnIntoKind } from './kinds';
export { kindAt, carriesColor, holdsTopBlocks } from './kinds';
export { turnInto, turnIntoOn, toggleBlocks, type StateCommand } from './turnInto';
export { insertBlocks } from './insertBlocks';
export { duplicateBlock, duplicateRange, deleteBlock, selectBlock, focusBlock, colorBlock } from './blockCommands';
export { moveBlock } from './moveBlock';
export { currentBlockPos } from './currentBlock';
export { BlockRangeSelection } from './BlockRangeSelection';
export { extendBlockSelection } from './extendBlockSelection';

/** Runs a state command on an editor, dispatching through its view. */
export function runCommand(editor: Editor, command: StateCommand): boolean {
  return command(editor.state, (tr) => editor.view.dispatch(tr));
}

/** Publishes an event on the editor's own channel. */
export function publishEditorEvent(editor: Editor, event: EditorEvent): void {
  editorContext(editor).events.publish(event);
}
