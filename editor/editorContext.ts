import { Extension, type Editor } from '@tiptap/core';
import type { EditorHost } from '../core/app';
import { EditorEventChannel } from './EditorEventChannel';

/** What every block view of one editor may need: the workspace, the editor's event channel and its depth. */
export interface EditorContext {
  readonly host: EditorHost | null;
  readonly events: EditorEventChannel;
  /** 0 for a page editor, one more for each editor nested inside a block. */
  readonly depth: number;
}

interface ContextOptions {
  host: EditorHost | null;
  depth: number;
}

/** Carries the editor's context in its storage, so views reach it through the editor they are given. */
export const EditorContextExtension = Extension.create<ContextOptions, EditorContext>({
  name: 'editorContext',
  addOptions() {
    return { host: null, depth: 0 };
  },
  addStorage() {
    return { host: this.options.host, depth: this.options.depth, events: new EditorEventChannel() };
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
