import { useSyncExternalStore } from 'react';
import type { Editor } from '@tiptap/core';

const versions = new WeakMap<Editor, number>();

function subscribe(editor: Editor, listener: () => void): () => void {
  const bump = () => {
    versions.set(editor, (versions.get(editor) ?? 0) + 1);
    listener();
  };
  editor.on('transaction', bump);
  editor.on('focus', bump);
  editor.on('blur', bump);
  return () => {
    editor.off('transaction', bump);
    editor.off('focus', bump);
    editor.off('blur', bump);
  };
}

/** Re-renders the caller after every transaction, focus and blur of the editor; returns a counter. */
export function useEditorUpdates(editor: Editor): number {
  return useSyncExternalStore(
    (listener) => subscribe(editor, listener),
    () => versions.get(editor) ?? 0,
  );
}
