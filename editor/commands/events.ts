import type { Editor } from '@tiptap/core';

/** What code holding an editor can ask its menus to do. */
export type EditorEvent =
  | { readonly type: 'link' }
  | { readonly type: 'openBlockMenu'; readonly pos: number }
  | { readonly type: 'pageSearch'; readonly mode: 'link' }
  | { readonly type: 'editMath'; readonly pos: number; readonly inline: boolean };

/** A per-editor publish/subscribe channel; subscribers hear every event synchronously, in order. */
export interface EditorEventChannel {
  publish(event: EditorEvent): void;
  /** Returns the unsubscribe operation. */
  subscribe(listener: (event: EditorEvent) => void): () => void;
}

const channels = new WeakMap<Editor, EditorEventChannel>();

/** The event channel of an editor, made on first use. */
export function editorEvents(editor: Editor): EditorEventChannel {
  let channel = channels.get(editor);
  if (!channel) {
    const listeners = new Set<(event: EditorEvent) => void>();
    channel = {
      publish: (event) => {
        for (const listener of [...listeners]) listener(event);
      },
      subscribe: (listener) => {
        // A wrapper per subscription, so one listener subscribed twice hears twice and unsubscribes once.
        const entry = (event: EditorEvent): void => listener(event);
        listeners.add(entry);
        return () => listeners.delete(entry);
      },
    };
    channels.set(editor, channel);
  }
  return channel;
}

/** Publishes an event on an editor's channel. */
export function publishEditorEvent(editor: Editor, event: EditorEvent): void {
  editorEvents(editor).publish(event);
}
