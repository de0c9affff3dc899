import type { NodeViewRenderer } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import { yXmlFragmentToProseMirrorRootNode } from '@tiptap/y-tiptap';
import type { Block } from '../../core/blocks';
import { editorContext } from '../editorContext';
import { fitBlocks } from './buttonTemplate';
import { mountNestedEditor } from './components/nestedEditor';
import { element } from './element';

/** The clipboard's HTML form of a synced block: pasted anywhere, it shows the same content. */
export function syncedBlockHtml(syncedId: string): string {
  const holder = document.createElement('div');
  holder.dataset.type = 'syncedBlock';
  holder.dataset.syncedid = syncedId;
  return holder.outerHTML;
}

async function copySynced(syncedId: string): Promise<void> {
  if (typeof ClipboardItem === 'undefined' || !navigator.clipboard?.write) throw new Error('no clipboard');
  await navigator.clipboard.write([
    new ClipboardItem({
      'text/html': new Blob([syncedBlockHtml(syncedId)], { type: 'text/html' }),
      'text/plain': new Blob(['Synced block'], { type: 'text/plain' }),
    }),
  ]);
}

/**
 * The view of a synced block: a bar with its label and chips over an editor of the content kept in
 * the block's own shared document, so every place it is pasted edits the same content.
 */
export const syncedBlockView: NodeViewRenderer = ({ node, editor, getPos }) => {
  let current = node;
  const { host, depth } = editorContext(editor);
  const dom = element('div', 'synced-block');
  dom.contentEditable = 'false';
  dom.dataset.type = 'syncedBlock';
  const same = (next: PmNode): boolean => next.type === current.type && next.attrs.syncedId === current.attrs.syncedId;

  if (depth > 0) {
    dom.append(element('p', 'synced-message', "Synced blocks can't be placed inside other synced blocks."));
    return { dom, update: same, ignoreMutation: () => true };
  }

  const syncedId = typeof node.attrs.syncedId === 'string' && node.attrs.syncedId !== '' ? node.attrs.syncedId : null;
  const handle = host && syncedId ? host.acquireSyncedDoc(syncedId) : null;
  const bar = element('div', 'synced-bar');
  const label = element('span', 'synced-label', 'Synced block');
  label.dataset.dragHandle = '';
  label.draggable = true;
  bar.append(label);
  // Without a workspace there is no shared content to wait for.
  const body = element('div', handle ? 'synced-body is-loading' : 'synced-body');
  dom.append(bar, body);
  // The editor marks the whole block draggable, which would turn selecting text in the body into a drag.
  queueMicrotask(() => {
    dom.draggable = false;
  });
  let removeEditor: (() => void) | null = null;
  let gone = false;

  if (handle && syncedId) {
    const copy = element('button', 'synced-chip', 'Copy and sync');
    copy.type = 'button';
    copy.addEventListener('click', () => {
      copySynced(syncedId).then(
        () => host?.notify('Copied. Paste it anywhere to keep it in sync.'),
        () => host?.notify("Couldn't access the clipboard."),
      );
    });
    bar.append(copy);
    if (editor.isEditable) {
      const unsync = element('button', 'synced-chip', 'Unsync');
      unsync.type = 'button';
      unsync.title = 'Turn into normal blocks';
      unsync.addEventListener('click', () => {
        void handle.ready.then((doc) => {
          const pos = getPos();
          if (gone || pos === undefined || editor.state.doc.nodeAt(pos)?.type !== current.type) return;
          const content = yXmlFragmentToProseMirrorRootNode(doc.getXmlFragment('content'), editor.schema).toJSON() as { content?: Block[] };
          const blocks = fitBlocks(content.content ?? [], editor.schema);
          const paragraph = editor.schema.nodes.paragraph!.create();
          // The synced document stays as it is for the other places that show it.
          editor.view.dispatch(editor.state.tr.replaceWith(pos, pos + current.nodeSize, blocks.length > 0 ? blocks : [paragraph]));
        });
      });
      bar.append(unsync);
    }
    void handle.ready.then(() => {
      if (gone) return;
      body.classList.remove('is-loading');
      removeEditor = mountNestedEditor(body, { doc: handle.doc, host, depth: depth + 1, syncedId, editable: editor.isEditable });
    });
  }

  return {
    dom,
    update: (next: PmNode) => {
      if (!same(next)) return false;
      current = next;
      return true;
    },
    // The bar's label drags the block; everything else inside is the block's own.
    stopEvent: (event) => event.target instanceof Node && dom.contains(event.target) && !label.contains(event.target),
    ignoreMutation: () => true,
    destroy: () => {
      gone = true;
      removeEditor?.();
      handle?.release();
    },
  };
};
