import { createRoot } from 'react-dom/client';
import type * as Y from 'yjs';
import type { Editor } from '@tiptap/core';
import type { EditorHost } from '../../../core/app';
import { BlockEditor } from '../../components/BlockEditor';

/** What an editor nested inside a block is built over. */
export interface NestedEditorOptions {
  /** The document whose fragment "content" it edits. */
  readonly doc: Y.Doc;
  readonly host: EditorHost | null;
  readonly depth: number;
  /** The synced block whose content `doc` holds, when it is one. */
  readonly syncedId?: string;
  readonly editable: boolean;
  readonly ready?: Promise<unknown>;
  readonly placeholder?: string;
  /** Hears the editor once it exists and null when it goes away. */
  readonly onEditor?: (editor: Editor | null) => void;
}

/** Draws a block editor inside a block's view; returns its remover. */
export function mountNestedEditor(container: HTMLElement, { doc, host, depth, syncedId, editable, ready, placeholder, onEditor }: NestedEditorOptions): () => void {
  const root = createRoot(container);
  let gone = false;
  // Views are built while the page's editor renders, where drawing another root is not allowed.
  queueMicrotask(() => {
    if (!gone) root.render(<BlockEditor doc={doc} host={host} editable={editable} ready={ready} depth={depth} syncedId={syncedId} placeholder={placeholder} onEditor={onEditor} />);
  });
  return () => {
    gone = true;
    // Unmounting while the outer editor draws is not allowed either; the next task is safe.
    queueMicrotask(() => root.unmount());
  };
}
