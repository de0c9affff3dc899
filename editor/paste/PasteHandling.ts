import { Extension, type Editor } from '@tiptap/core';
import { Slice, type Fragment } from '@tiptap/pm/model';
import { holdsCode } from '../schema/holdsCode';
import { recognizeEmbed } from '../embeds';
import { Plugin, PluginKey, TextSelection } from '@tiptap/pm/state';
import type { EditorView } from '@tiptap/pm/view';
import { editorContext } from '../editorContext';
import { CONVERTERS_PRELOAD_MS, loadPasteConverters, pasteConvertersNow, type PasteConverters } from './convertersLoader';
import { insertFiles } from './fileBlocks';
import { looksLikeMarkdown } from './looksLikeMarkdown';

const LONE_URL = /^https?:\/\/\S+$/i;

/** The most characters one paste may bring; past it the page would freeze or run out of memory. */
export const PASTE_LIMIT = 2_000_000;

/** What the editor says when a paste is refused for its size. */
export const PASTE_TOO_LARGE = 'That paste is too large to insert at once (over 2 MB of text). Paste it in smaller parts.';

/** What the editor says when a synced block is pasted or dropped into a synced block's content. */
export const SYNCED_INSIDE_SYNCED = "Synced blocks can't be placed inside other synced blocks.";

/** The key of the paste and file-drop plugin. */
export const pasteKey = new PluginKey('editingPaste');

/** What a paste brings, read from its event while the clipboard can still be read. */
interface ClipboardContent {
  readonly files: readonly File[];
  readonly text: string;
  readonly html: string;
}

function clipboardContent(data: DataTransfer): ClipboardContent {
  return { files: Array.from(data.files), text: data.getData('text/plain'), html: data.getData('text/html') };
}

/**
 * Paste and file drop: foreign HTML is cleaned before the schema reads it; files go to the
 * host; a lone embeddable link in an empty paragraph becomes an embed; Markdown-looking
 * text is converted. Everything else is left to the default paste. The converters load a
 * moment after the editor appears; a paste or a drop of foreign HTML before then waits for them.
 */
export const PasteHandling = Extension.create({
  name: 'editingPaste',
  addProseMirrorPlugins() {
    const editor = this.editor;
    return [
      new Plugin({
        key: pasteKey,
        view: () => {
          const preload = setTimeout(() => void loadPasteConverters(), CONVERTERS_PRELOAD_MS);
          return { destroy: () => clearTimeout(preload) };
        },
        props: {
          // Unreachable before the converters load (pastes and drops wait for them); then nothing unclean is read.
          transformPastedHTML: (html) => pasteConvertersNow()?.cleanHtml(html) ?? '',
          handleDOMEvents: {
            // Handled before the editor's own paste, which would first read the whole text as paragraphs
            // (and give each its id) only for this to throw them away.
            paste: (view, event) => {
              if (!view.editable || view.composing || !event.clipboardData) return false;
              const content = clipboardContent(event.clipboardData);
              const converters = pasteConvertersNow();
              if (!converters) pasteOnceLoaded(editor, view, content);
              else if (!handleClipboard(editor, view, content, converters)) return false;
              event.preventDefault();
              return true;
            },
            drop: (view, event) => dropOnceLoaded(editor, view, event),
          },
          handlePaste: (_view, _event, slice) => refuseSynced(editor, slice.content),
          handleDrop: (view, event, slice, moved) => {
            if (refuseSynced(editor, slice.content)) return true;
            const host = editorContext(editor).host;
            const files = Array.from(event.dataTransfer?.files ?? []);
            if (moved || !host || files.length === 0) return false;
            const dropAt = view.posAtCoords({ left: event.clientX, top: event.clientY })?.pos;
            event.preventDefault();
            void insertFiles(editor, host, files, () => dropAt ?? editor.state.selection.to);
            return true;
          },
        },
      }),
    ];
  },
});

function holdsSynced(content: Fragment): boolean {
  let found = false;
  content.descendants((node) => {
    found ||= node.type.name === 'syncedBlock';
    return !found;
  });
  return found;
}

/**
 * Refuses, whole and with a notice, content holding a synced block on its way into a synced block's
 * own content: a synced block is never shown there, and one inside its own content would contain
 * itself for ever.
 */
function refuseSynced(editor: Editor, content: Fragment): boolean {
  const { syncedId, host } = editorContext(editor);
  if (syncedId === null || !holdsSynced(content)) return false;
  host?.notify(SYNCED_INSIDE_SYNCED);
  return true;
}

/** A paste made before the converters have loaded, made once they have, as the editor would have made it. */
function pasteOnceLoaded(editor: Editor, view: EditorView, content: ClipboardContent): void {
  void loadPasteConverters().then((converters) => {
    if (editor.isDestroyed || handleClipboard(editor, view, content, converters)) return;
    // Code takes the plain text, as the editor's own paste would have taken it.
    if (content.html !== '' && !holdsCode(view.state.selection.$from.parent)) view.pasteHTML(content.html);
    else view.pasteText(content.text);
  });
}

/** Foreign HTML dropped before the converters have loaded, pasted where it was dropped once they have. */
function dropOnceLoaded(editor: Editor, view: EditorView, event: DragEvent): boolean {
  const data = event.dataTransfer;
  if (pasteConvertersNow() || view.dragging || !view.editable || !data || data.files.length > 0) return false;
  const html = data.getData('text/html');
  const at = view.posAtCoords({ left: event.clientX, top: event.clientY })?.pos;
  if (html === '' || at === undefined) return false;
  event.preventDefault();
  void loadPasteConverters().then(() => {
    if (editor.isDestroyed) return;
    const { doc } = view.state;
    view.dispatch(view.state.tr.setSelection(TextSelection.near(doc.resolve(Math.min(at, doc.content.size)))));
    view.pasteHTML(html);
  });
  return true;
}

/** Handles a paste from its clipboard content alone; false leaves it to the editor's own paste. */
function handleClipboard(editor: Editor, view: EditorView, pasted: ClipboardContent, converters: PasteConverters): boolean {
  const host = editorContext(editor).host;
  const { files, text, html } = pasted;
  if (files.length > 0 && host) {
    void insertFiles(editor, host, files, () => editor.state.selection.to);
    return true;
  }
  if ((html !== '' ? html.length : text.length) > PASTE_LIMIT) {
    // Refused whole, before anything is parsed, so the page stays as it was.
    host?.notify(PASTE_TOO_LARGE);
    return true;
  }
  if (html !== '' || text === '') return false;
  const { selection } = view.state;
  if (holdsCode(selection.$from.parent)) return false;
  const trimmed = text.trim();
  if (LONE_URL.test(trimmed)) {
    const paragraph = selection.$from.parent;
    const embed = selection.empty && paragraph.type.name === 'paragraph' && paragraph.content.size === 0 ? recognizeEmbed(trimmed) : null;
    if (!embed) return false;
    const pos = selection.$from.before();
    editor
      .chain()
      .insertContentAt({ from: pos, to: pos + paragraph.nodeSize }, { type: 'embed', attrs: { url: trimmed, provider: embed.provider, height: embed.height } })
      .run();
    return true;
  }
  if (!looksLikeMarkdown(text)) return false;
  // Pasted blocks get fresh ids, whatever ids the Markdown's own HTML spelled out.
  // Read as whole blocks: the line breaks between them are no text of their own.
  const content = converters.markdownToFragment(editor.schema, text);
  if (refuseSynced(editor, content)) return true;
  view.dispatch(view.state.tr.replaceSelection(new Slice(content, 0, 0)).scrollIntoView());
  return true;
}
