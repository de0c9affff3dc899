import { createRoot } from 'react-dom/client';
import * as Y from 'yjs';
import type { Editor } from '@tiptap/core';
import type { EditorHost } from '../../../core/app';
import { appendBlocks, type Block } from '../../../core/blocks';
import { BlockEditor } from '../../components/BlockEditor';

/** What the nested editor of a button's template starts from and tells. */
export interface TemplateEditorOptions {
  readonly blocks: readonly Block[];
  readonly host: EditorHost | null;
  readonly depth: number;
  /** Hears the blocks' JSON text after every change; "[]" while the template is one empty line. */
  readonly onChange: (template: string) => void;
}

function templateText(editor: Editor): string {
  const { doc } = editor.state;
  if (doc.childCount === 1 && doc.firstChild?.type.name === 'paragraph' && doc.firstChild.content.size === 0) return '[]';
  return JSON.stringify(doc.toJSON().content ?? []);
}

/**
 * Draws an editor of the blocks a button inserts into `container`, over a document of its own
 * seeded from the template; returns its remover.
 */
export function mountTemplateEditor(container: HTMLElement, { blocks, host, depth, onChange }: TemplateEditorOptions): () => void {
  const doc = new Y.Doc();
  appendBlocks(doc.getXmlFragment('content'), blocks);
  let current: Editor | null = null;
  const changed = () => {
    if (current) onChange(templateText(current));
  };
  const onEditor = (editor: Editor | null) => {
    current?.off('update', changed);
    current = editor;
    current?.on('update', changed);
  };
  const root = createRoot(container);
  root.render(<BlockEditor doc={doc} host={host} editable depth={depth} placeholder="Type the blocks this button inserts…" onEditor={onEditor} />);
  return () => {
    // Unmounting while the outer editor draws is not allowed; the next task is safe.
    queueMicrotask(() => {
      root.unmount();
      doc.destroy();
    });
  };
}
