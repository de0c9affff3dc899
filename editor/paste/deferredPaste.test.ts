// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import * as Y from 'yjs';

// jsdom has no clipboard events; the editor's own paste only needs one to construct.
globalThis.ClipboardEvent ??= class extends Event {
  readonly clipboardData = null;
} as unknown as typeof ClipboardEvent;
// jsdom lays nothing out and its ranges lack the measuring calls the view makes to scroll a selection into view.
Range.prototype.getClientRects ??= () => [] as unknown as DOMRectList;
Range.prototype.getBoundingClientRect ??= () => new DOMRect();

type Block = { type: { name: string }; isText: boolean; text?: string; forEach(fn: (child: Block) => void): void };

function shape(node: Block): string {
  if (node.isText) return node.text ?? '';
  const inner: string[] = [];
  node.forEach((child) => inner.push(shape(child)));
  return `${node.type.name}(${inner.join(['paragraph', 'heading'].includes(node.type.name) ? '' : ' ')})`;
}

const CASES = [
  { text: '# Plan\n\n- one\n', html: '', shown: 'heading(Plan) bulletList(listItem(paragraph(one)))' },
  { text: 'Hi there', html: '<p onclick="steal()">Hi <b>there</b><script>steal()</script></p>', shown: 'paragraph(Hi there)' },
  { text: 'just words', html: '', shown: 'paragraph(just words)' },
];

describe('a paste before the converters have loaded', () => {
  const cleanups: (() => void)[] = [];
  afterEach(() => cleanups.splice(0).forEach((cleanup) => cleanup()));

  it('keeps Markdown, HTML and plain text and pastes each once they have, as the editor would', async () => {
    // A fresh copy of the editor's modules, whose converters nothing has loaded yet.
    vi.resetModules();
    const { Editor } = await import('@tiptap/core');
    const { editorExtensions } = await import('../editorExtensions');
    const converters = await import('./convertersLoader');
    expect(converters.pasteConvertersNow()).toBeNull();
    const editors = CASES.map(({ text, html }) => {
      const element = document.createElement('div');
      document.body.append(element);
      const editor = new Editor({ element, extensions: editorExtensions({ fragment: new Y.Doc().getXmlFragment('content'), host: null, depth: 0, syncedId: null }) });
      cleanups.push(() => {
        editor.destroy();
        element.remove();
      });
      editor.commands.focus();
      const before = editor.state.doc;
      const prevent = vi.fn();
      const data = { files: [], getData: (kind: string) => (kind === 'text/plain' ? text : kind === 'text/html' ? html : '') };
      const event = { clipboardData: data, preventDefault: prevent } as unknown as ClipboardEvent;
      expect(editor.view.someProp('handleDOMEvents', (handlers) => handlers.paste?.(editor.view, event))).toBe(true);
      expect(prevent).toHaveBeenCalled();
      expect(editor.state.doc).toBe(before);
      return editor;
    });
    await converters.loadPasteConverters();
    const outline = (editor: (typeof editors)[number]) => {
      const parts: string[] = [];
      editor.state.doc.forEach((block) => parts.push(shape(block as unknown as Block)));
      return parts.filter((part) => part !== 'paragraph()').join(' ');
    };
    await vi.waitFor(() => expect(editors.map(outline)).toEqual(CASES.map((c) => c.shown)));
    expect(editors[1]!.getHTML()).not.toMatch(/steal|script/);
  });
});
