import { Editor } from '@tiptap/core';
import * as Y from 'yjs';
import type { EditorHost } from '../core/app';
import { appendBlocks, type Block } from '../core/blocks';
import { editorExtensions } from './editorExtensions';
import { EDITOR_OPTIONS } from './input/editingExtensions';
import { loadPasteConverters } from './paste/convertersLoader';

// Loaded before any test pastes, so pastes are handled at once as they are a moment after start-up.
await loadPasteConverters();

// jsdom has no clipboard events; pasting in tests only needs one to construct.
globalThis.ClipboardEvent ??= class extends Event {
  readonly clipboardData = null;
} as unknown as typeof ClipboardEvent;

// jsdom lays nothing out and its ranges lack the measuring calls the view makes to scroll a selection into view.
Range.prototype.getClientRects ??= () => [] as unknown as DOMRectList;
Range.prototype.getBoundingClientRect ??= () => new DOMRect();

/** An editor mounted in the document over a shared document, for tests that need a live view. */
export function mountEditor(
  doc: Y.Doc = new Y.Doc(),
  { host = null, editable = true, syncedId = null }: { host?: EditorHost | null; editable?: boolean; syncedId?: string | null } = {},
) {
  const element = document.createElement('div');
  document.body.append(element);
  const editor = new Editor({
    element,
    editable,
    ...EDITOR_OPTIONS,
    extensions: editorExtensions({ fragment: doc.getXmlFragment('content'), host, depth: syncedId === null ? 0 : 1, syncedId }),
  });
  return {
    editor,
    doc,
    destroy: () => {
      editor.destroy();
      element.remove();
    },
  };
}

/** A shared document whose body holds the given blocks, written the way imports and copies write them. */
export function storedDoc(blocks: readonly Block[]): Y.Doc {
  const doc = new Y.Doc();
  appendBlocks(doc.getXmlFragment('content'), blocks);
  return doc;
}
