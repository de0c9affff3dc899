import { Extension, type Editor } from '@tiptap/core';
import type { EditorHost } from '../core/app';
import { EditorEventChannel } from './EditorEventChannel';

/** What every block view of one editor may need: the workspace, the editor's event channel and its depth. */
export interface EditorContext {
  readonly host: EditorHost | null;
  readonly events: EditorEventChannel;
  /** 0 for a page editor, one more for each editor nested inside a block. */
  readonly depth: number;
  /** The synced block whose shared content this editor edits, when it does. */
  readonly syncedId: string | null;
}

interface ContextOptions {
  host: EditorHost | null;
  depth: number;
  syncedId: string | null;
}

/** Carries the editor's context in its storage, so views reach it through the editor they are given. */
export const EditorContextExtension = Extension.create<ContextOptions, EditorContext>({
  name: 'editorContext',
  addOptions() {
    return { host: null, depth: 0, syncedId: null };
  },
  addStorage() {
    return { host: this.options.host, depth: this.options.depth, syncedId: this.options.syncedId, events: new EditorEventChannel() };
  },
});

declare module '@tiptap/core' {
  interface Storage {
    editorContext: EditorContext;
  }
}

/** The context of an editor built with the block extensions. */
export function editorContext(editor: Editor): EditorContext {
  return editor.storage.editorContext;
}
