import { useEffect, useInsertionEffect, useMemo } from 'react';
import { EditorContent, useEditor, type Editor } from '@tiptap/react';
import type * as Y from 'yjs';
import '../styles/editor.css';
import '../styles/media.css';
import type { EditorHost } from '../../core/app';
import { editorExtensions } from '../editorExtensions';
import { assignMissingIds } from '../schema/blockIds';
import { flashBlock } from '../blockFlash';
import { installPaletteStyles } from '../styles/paletteStyles';
import { EDITOR_OPTIONS } from '../input/editingExtensions';
import { slashMenuRenderer } from '../slash/components/slashMenuRenderer';
import { mentionMenuRenderer } from '../links/components/mentionMenuRenderer';
import { EditorMenus } from '../commands/components/EditorMenus';
import type { CommentHighlightsOptions } from '../comments/CommentHighlights';

/** What the block editor of a page body is given. */
export interface BlockEditorProps {
  /** The page's shared document; its fragment "content" is the body. */
  readonly doc: Y.Doc;
  readonly host: EditorHost | null;
  readonly editable: boolean;
  /** Settles once the document's stored content has arrived; omitted when it is already in. */
  readonly ready?: Promise<unknown>;
  /** The block named by the route, scrolled to and flashed once the content is in. */
  readonly focusBlockId?: string | null;
  readonly placeholder?: string;
  /** 0 for a page body, one more for each editor nested in a block. */
  readonly depth?: number;
  /** The synced block whose content `doc` holds, when it is one. */
  readonly syncedId?: string | null;
  /** The page's comment threads and panel, for the highlights of commented passages. */
  readonly comments?: CommentHighlightsOptions['comments'];
  /** Hears the editor once it exists and null when it goes away. */
  readonly onEditor?: (editor: Editor | null) => void;
}

/** The rich-text editor of a page body, bound to the page's shared document. */
export function BlockEditor({ doc, host, editable, ready, focusBlockId, placeholder, depth = 0, syncedId = null, comments = null, onEditor }: BlockEditorProps) {
  useInsertionEffect(() => installPaletteStyles(document), []);
  const fragment = useMemo(() => doc.getXmlFragment('content'), [doc]);
  const editor = useEditor(
    {
      extensions: editorExtensions({ fragment, host, depth, syncedId, placeholder, slashMenu: slashMenuRenderer, mentionMenu: mentionMenuRenderer, comments }),
      ...EDITOR_OPTIONS,
      editable,
      immediatelyRender: true,
      shouldRerenderOnTransaction: false,
      editorProps: {
        attributes: {
          class: 'block-editor',
          role: 'textbox',
          'aria-multiline': 'true',
          'aria-label': depth === 0 ? 'Page content' : 'Block content',
        },
      },
    },
    [fragment, host, depth, syncedId, placeholder, comments],
  );

  useEffect(() => {
    if (editor && editor.isEditable !== editable) editor.setEditable(editable);
  }, [editor, editable]);

  useEffect(() => {
    if (!editor) return;
    let live = true;
    void Promise.resolve(ready).then(() => {
      if (!live || editor.isDestroyed) return;
      // Without presence nobody else can be mid-edit, so repeated ids are also renewed.
      const tr = assignMissingIds(editor.state, host?.presence() == null);
      if (tr) editor.view.dispatch(tr);
      if (focusBlockId) flashBlock(editor, focusBlockId);
    });
    return () => {
      live = false;
    };
  }, [editor, ready, host, focusBlockId]);

  useEffect(() => {
    if (!editor || !onEditor) return;
    onEditor(editor);
    return () => onEditor(null);
  }, [editor, onEditor]);

  return (
    <>
      <EditorContent editor={editor} className="block-editor-host" />
      {editor && editable && <EditorMenus editor={editor} host={host} />}
    </>
  );
}
