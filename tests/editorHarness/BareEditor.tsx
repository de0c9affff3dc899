import { useEffect, useRef } from 'react';
import { getSchema } from '@tiptap/core';
import { baseKeymap } from '@tiptap/pm/commands';
import { keymap } from '@tiptap/pm/keymap';
import { liftListItem, sinkListItem, splitListItem } from '@tiptap/pm/schema-list';
import { EditorState } from '@tiptap/pm/state';
import { EditorView } from '@tiptap/pm/view';
import { yXmlFragmentToProseMirrorRootNode } from '@tiptap/y-tiptap';
import type * as Y from 'yjs';
import '../../editor/styles/editor.css';
import { blockSchemaExtensions } from '../../editor/schema/blockSchema';

/**
 * A bare ProseMirror editor over the page's content: the editor's schema and style sheet, and nothing
 * else (no plugins but the base keys and the list keys, no shared document, no block views). The
 * benchmarks' floor.
 */
export function BareEditor({ doc, onView }: { readonly doc: Y.Doc; readonly onView: (view: EditorView) => void }) {
  const mount = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const schema = getSchema(blockSchemaExtensions());
    const content = yXmlFragmentToProseMirrorRootNode(doc.getXmlFragment('content'), schema);
    const item = schema.nodes.listItem!;
    const listKeys = keymap({ Enter: splitListItem(item), Tab: sinkListItem(item), 'Shift-Tab': liftListItem(item) });
    const view = new EditorView(mount.current, {
      state: EditorState.create({ doc: content, plugins: [listKeys, keymap(baseKeymap)] }),
      attributes: { class: 'block-editor', role: 'textbox' },
    });
    onView(view);
    return () => view.destroy();
  }, [doc, onView]);
  return <div ref={mount} className="block-editor-host" />;
}
