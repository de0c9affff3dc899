import { useCallback, useSyncExternalStore } from 'react';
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

const always = () => true;

/**
 * Re-renders the caller after every transaction, focus and blur of the editor while `when(editor)`
 * holds, and once when it stops holding; returns a counter. A caller that draws nothing most of the
 * time names when it draws something: React then commits nothing on a keystroke that changes
 * neither, a commit that otherwise measures the editor's selection through the whole page's text.
 */
export function useEditorUpdates(editor: Editor, when: (editor: Editor) => boolean = always): number {
  const subscribeToEditor = useCallback((listener: () => void) => subscribe(editor, listener), [editor]);
  return useSyncExternalStore(subscribeToEditor, () => (when(editor) ? (versions.get(editor) ?? 0) : -1));
}
