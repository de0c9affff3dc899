// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Editor } from '@tiptap/core';
import type { Node as PMNode } from '@tiptap/pm/model';
import { TextSelection } from '@tiptap/pm/state';
import * as Y from 'yjs';
import type { Block } from '../../core/blocks';
import type { EditorHost } from '../../core/app';
import { mountEditor, storedDoc } from '../testEditor';
import { PASTE_LIMIT, PASTE_TOO_LARGE } from '../paste/PasteHandling';

let cleanup: (() => void) | null = null;
afterEach(() => {
  cleanup?.();
  cleanup = null;
});

function mount(doc?: Y.Doc): Editor {
  const mounted = mountEditor(doc);
  cleanup = mounted.destroy;
  return mounted.editor;
}

/** Types text key by key, as the browser would hand it to the editor. */
function type(editor: Editor, text: string): void {
  const { view } = editor;
  for (const char of text) {
    const { from, to } = view.state.selection;
    if (char === '\n') {
      const event = new KeyboardEvent('keydown', { key: 'Enter' });
      if (!view.someProp('handleKeyDown', (f) => f(view, event))) editor.commands.splitBlock();
      continue;
    }
    if (!view.someProp('handleTextInput', (f) => f(view, from, to, char, () => view.state.tr.insertText(char, from, to)))) {
      view.dispatch(view.state.tr.insertText(char, from, to));
    }
  }
}

/** A compact picture of the blocks: type names, text and the attributes that matter here. */
function shape(node: PMNode): string {
  if (node.isText) return node.marks.length ? `${node.marks.map((m) => m.type.name).join('+')}(${node.text})` : (node.text ?? '');
  const inner: string[] = [];
  node.forEach((child) => inner.push(shape(child)));
  const attrs = ['level', 'start', 'checked', 'open', 'language', 'latex']
    .filter((name) => node.attrs[name] !== undefined && node.attrs[name] !== null && !(name === 'level' && node.type.name === 'details' && node.attrs[name] === 0))
    .map((name) => `${name}=${String(node.attrs[name])}`);
  const label = attrs.length ? `${node.type.name}[${attrs.join(',')}]` : node.type.name;
  return node.type.name === 'doc' ? inner.join(' ') : `${label}(${inner.join(node.isTextblock ? '' : ' ')})`;
}

describe('typing rules', () => {
  it.each([
    ['# Title', 'heading[level=1](Title) paragraph()'],
    ['### Small', 'heading[level=3](Small) paragraph()'],
    ['#### x', 'paragraph(#### x)'],
    ['a # b', 'paragraph(a # b)'],
    ['- item', 'bulletList(listItem(paragraph(item))) paragraph()'],
    ['  + item', 'bulletList(listItem(paragraph(item))) paragraph()'],
    ['4. four', 'orderedList[start=4](listItem(paragraph(four))) paragraph()'],
    ['[] task', 'taskList(taskItem[checked=false](paragraph(task))) paragraph()'],
    ['[x] done', 'taskList(taskItem[checked=true](paragraph(done))) paragraph()'],
    ['> title', 'details[open=true](detailsSummary(title) detailsContent(paragraph())) paragraph()'],
    ['" said', 'blockquote(paragraph(said)) paragraph()'],
    ['“ said', 'blockquote(paragraph(said)) paragraph()'],
    ['```py\nprint', 'codeBlock[language=py](print) paragraph()'],
    ['``` x', 'codeBlock[language=plaintext](x) paragraph()'],
    ['---', 'horizontalRule() paragraph()'],
    ['—-', 'horizontalRule() paragraph()'],
    ['*** ', 'horizontalRule() paragraph()'],
    ['$$$E=mc^2$$$', 'blockMath[latex=E=mc^2]() paragraph()'],
    ['say **loud** now', 'paragraph(say bold(loud) now)'],
    ['__loud__', 'paragraph(bold(loud))'],
    ['a**not**', 'paragraph(a**not**)'],
    ['*soft* and _soft_', 'paragraph(italic(soft) and italic(soft))'],
    ['snake_case_name', 'paragraph(snake_case_name)'],
    ['~~gone~~', 'paragraph(strike(gone))'],
    ['x~~kept~~', 'paragraph(x~~kept~~)'],
    ['run `code` here', 'paragraph(run code(code) here)'],
    ['``double`', 'paragraph(``double`)'],
    ['area $$\\pi r^2$$', 'paragraph(area inlineMath[latex=\\pi r^2]())'],
  ])('%j → %s', (typed, expected) => {
    const editor = mount();
    editor.commands.focus();
    type(editor, typed);
    expect(shape(editor.state.doc)).toBe(expected);
  });

  it('continues a numbered list with the next number and starts a new one otherwise', () => {
    const editor = mount();
    editor.commands.focus();
    type(editor, '1. one\ntwo\n\n3. three');
    expect(shape(editor.state.doc)).toBe('orderedList[start=1](listItem(paragraph(one)) listItem(paragraph(two)) listItem(paragraph(three))) paragraph()');
  });
});

describe('editor keys', () => {
  const press = (editor: Editor, key: string, modifiers: KeyboardEventInit = {}) =>
    editor.view.someProp('handleKeyDown', (f) => f(editor.view, new KeyboardEvent('keydown', { key, ...modifiers })));

  it('leaves an open toggle after two Enters at the end of its content, keeping one paragraph inside', () => {
    const editor = mount();
    editor.commands.focus();
    type(editor, '> title\nline\n');
    press(editor, 'Enter');
    expect(shape(editor.state.doc)).toBe('details[open=true](detailsSummary(title) detailsContent(paragraph(line))) paragraph() paragraph()');
    expect(editor.state.selection.$from.depth).toBe(1);
    expect(editor.state.selection.$from.index(0)).toBe(1);
  });

  it('indents in a code block with Tab and extends a selected block to the next with Shift-ArrowDown', () => {
    const editor = mount();
    editor.commands.focus();
    type(editor, '``` a');
    press(editor, 'Tab');
    expect(editor.state.doc.firstChild?.textContent).toBe('a    ');
    const blocks = mount(storedDoc(['one', 'two', 'three'].map((text) => ({ type: 'paragraph', content: [{ type: 'text', text } as Block] }))));
    blocks.view.dispatch(blocks.state.tr.setSelection(TextSelection.create(blocks.state.doc, 2)));
    press(blocks, 'Escape');
    press(blocks, 'ArrowDown', { shiftKey: true });
    const { selection, doc } = blocks.state;
    expect(doc.textBetween(selection.from, selection.to, '|')).toBe('one|two');
    expect(selection.constructor.name).toBe('BlockRangeSelection');
  });

  it('turns a toggle back into blocks with Backspace at the start of its summary', () => {
    const editor = mount();
    editor.commands.focus();
    type(editor, '> title\ninside');
    editor.view.dispatch(editor.state.tr.setSelection(TextSelection.create(editor.state.doc, 2)));
    press(editor, 'Backspace');
    expect(shape(editor.state.doc)).toBe('paragraph(title) paragraph(inside) paragraph()');
  });

  it('flips a to-do with Mod-Enter and selects the current block with Escape', () => {
    const editor = mount(storedDoc([{ type: 'taskList', content: [{ type: 'taskItem', content: [{ type: 'paragraph', content: [{ type: 'text', text: 'x' } as Block] }] }] }]));
    editor.view.dispatch(editor.state.tr.setSelection(TextSelection.create(editor.state.doc, 3)));
    press(editor, 'Enter', { ctrlKey: true });
    expect(editor.state.doc.firstChild?.firstChild?.attrs.checked).toBe(true);
    press(editor, 'Escape');
    expect(editor.state.selection.from).toBe(1);
    expect(editor.state.selection.to).toBe(1 + editor.state.doc.firstChild!.firstChild!.nodeSize);
  });
});

describe('paste', () => {
  function paste(editor: Editor, text: string, html = ''): boolean {
    const event = { clipboardData: { files: [], getData: (kind: string) => (kind === 'text/plain' ? text : html) }, preventDefault() {} } as unknown as ClipboardEvent;
    const handled = editor.view.someProp('handleDOMEvents', (handlers) => handlers.paste?.(editor.view, event)) ?? false;
    if (!handled) editor.view.dispatch(editor.state.tr.insertText(text));
    return handled;
  }

  it('converts Markdown with a table and a task list, embeds a lone video link in an empty paragraph and leaves the rest to the default paste', () => {
    const editor = mount();
    editor.commands.focus();
    expect(paste(editor, 'hello')).toBe(false);
    editor.commands.setContent('');
    expect(paste(editor, 'https://www.youtube.com/watch?v=dQw4w9WgXcQ')).toBe(true);
    expect(editor.state.doc.firstChild?.attrs).toMatchObject({ url: 'https://www.youtube.com/watch?v=dQw4w9WgXcQ', provider: 'YouTube', height: 400 });
    editor.commands.setContent('<p>see </p>');
    editor.commands.focus('end');
    expect(paste(editor, 'https://www.youtube.com/watch?v=dQw4w9WgXcQ')).toBe(false);
    editor.commands.setContent('');
    expect(paste(editor, '# Title\n\n| a | b |\n|---|---|\n| 1 | 2 |\n\n- [ ] open\n- [x] done\n')).toBe(true);
    const names: string[] = [];
    editor.state.doc.descendants((node) => {
      if (['heading', 'table', 'tableHeader', 'taskList', 'taskItem'].includes(node.type.name)) names.push(`${node.type.name}${node.type.name === 'taskItem' ? `:${String(node.attrs.checked)}` : ''}`);
    });
    expect(names).toEqual(['heading', 'table', 'tableHeader', 'tableHeader', 'taskList', 'taskItem:false', 'taskItem:true']);
    editor.commands.focus('end');
    expect(paste(editor, '<p data-id="pastedid01">copied</p>\n\n- one\n')).toBe(true);
    const ids: unknown[] = [];
    editor.state.doc.descendants((node) => {
      if (node.type.name === 'paragraph' && node.textContent === 'copied') ids.push(node.attrs.id);
    });
    expect(ids).toHaveLength(1);
    expect(ids[0]).not.toBe('pastedid01');
  });
});

describe('pasted plain text', () => {
  it('keeps a single line with two bold runs as text, with the bold rule applied', () => {
    const editor = mount();
    editor.commands.focus();
    editor.view.pasteText('a **b** and **c** x');
    expect(shape(editor.state.doc)).toBe('paragraph(a bold(b) and bold(c) x)');
  });

  it('cleans pasted HTML before the schema reads it', () => {
    const editor = mount();
    editor.commands.focus();
    editor.view.pasteHTML('<p onclick="steal()">Hi <a href="javascript:steal()">there</a><script>steal()</script></p>');
    expect(editor.getHTML()).not.toMatch(/steal|script|href/);
    expect(editor.state.doc.textContent).toBe('Hi there');
  });
});

describe('a paste too large to insert', () => {
  it.each([
    ['text', 'x'.repeat(PASTE_LIMIT + 1), ''],
    ['HTML', 'short', `<p>${'x'.repeat(PASTE_LIMIT)}</p>`],
  ])('refuses %s past the limit with a message and leaves the page as it was', (_kind, text, html) => {
    const notices: string[] = [];
    const host = { notify: (message: string) => notices.push(message), presence: () => null } as unknown as EditorHost;
    const mounted = mountEditor(storedDoc([{ type: 'paragraph', content: [{ type: 'text', text: 'kept' }] }]), { host });
    cleanup = mounted.destroy;
    const { editor } = mounted;
    const before = editor.state.doc;
    const event = { clipboardData: { files: [], getData: (kind: string) => (kind === 'text/plain' ? text : html) }, preventDefault() {} } as unknown as ClipboardEvent;
    expect(editor.view.someProp('handleDOMEvents', (handlers) => handlers.paste?.(editor.view, event))).toBe(true);
    expect(editor.state.doc).toBe(before);
    expect(notices).toEqual([PASTE_TOO_LARGE]);
  });
});

describe('file paste', () => {
  const files = [new File(['x'], 'cat.png', { type: 'image/png' }), new File(['y'], 'notes.pdf', { type: 'application/pdf' })];
  function pasteFiles(editor: Editor): void {
    const event = { clipboardData: { files, getData: () => '' }, preventDefault() {} } as unknown as ClipboardEvent;
    editor.view.someProp('handleDOMEvents', (handlers) => handlers.paste?.(editor.view, event));
  }

  it('stores each file through the host and inserts one media block per file, or nothing when one fails', async () => {
    const notices: string[] = [];
    let fail = false;
    const host = {
      uploadFile: (file: File) => (fail && file.name === 'notes.pdf' ? Promise.reject(new Error('Disk full')) : Promise.resolve({ src: `local:${file.name}`, name: file.name, size: file.size })),
      notify: (message: string) => notices.push(message),
      presence: () => null,
    } as unknown as EditorHost;
    const mounted = mountEditor(undefined, { host });
    cleanup = mounted.destroy;
    const { editor } = mounted;
    pasteFiles(editor);
    await vi.waitFor(() => expect(editor.state.doc.childCount).toBeGreaterThan(2));
    const media: unknown[] = [];
    editor.state.doc.descendants((node) => {
      if (node.type.name === 'media') media.push([node.attrs.kind, node.attrs.src, node.attrs.name, node.attrs.size]);
    });
    expect(media).toEqual([
      ['image', 'local:cat.png', 'cat.png', 1],
      ['file', 'local:notes.pdf', 'notes.pdf', 1],
    ]);
    fail = true;
    const before = editor.state.doc;
    pasteFiles(editor);
    await vi.waitFor(() => expect(notices).toEqual(["Couldn't add file: Disk full"]));
    expect(editor.state.doc.eq(before)).toBe(true);
  });
});

describe('column normalisation', () => {
  const twoColumns = (): Block[] => [
    { type: 'columnList', attrs: { id: 'group00001' }, content: [
      { type: 'column', attrs: { id: 'left000001' }, content: [{ type: 'paragraph', content: [{ type: 'text', text: 'left' } as Block] }] },
      { type: 'column', attrs: { id: 'right00001' }, content: [{ type: 'paragraph', content: [{ type: 'text', text: 'right' } as Block] }] },
    ] },
  ];

  it('dissolves a group a local edit emptied, but not one a collaborator’s change emptied', () => {
    const local = storedDoc(twoColumns());
    const editor = mount(local);
    let right = -1;
    editor.state.doc.descendants((node, pos) => {
      if (node.isText && node.text === 'right') right = pos;
    });
    editor.view.dispatch(editor.state.tr.delete(right, right + 5));
    expect(shape(editor.state.doc)).toBe('paragraph(left) paragraph()');

    const remote = storedDoc(twoColumns());
    const other = new Y.Doc();
    Y.applyUpdate(other, Y.encodeStateAsUpdate(remote));
    const watching = mount(remote);
    remote.on('update', (update: Uint8Array, origin: unknown) => origin !== 'sync' && Y.applyUpdate(other, update, 'sync'));
    other.on('update', (update: Uint8Array, origin: unknown) => origin !== 'sync' && Y.applyUpdate(remote, update, 'sync'));
    const column = (other.getXmlFragment('content').get(0) as Y.XmlElement).get(1) as Y.XmlElement;
    const paragraph = column.get(0) as Y.XmlElement;
    other.transact(() => paragraph.delete(0, paragraph.length));
    expect(shape(watching.state.doc)).toContain('columnList');
  });
});
