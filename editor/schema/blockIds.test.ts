// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Node as PmNode } from '@tiptap/pm/model';
import { TextSelection } from '@tiptap/pm/state';
import { Transform } from '@tiptap/pm/transform';
import { yUndoPluginKey } from '@tiptap/y-tiptap';
import type { Block } from '../../core/blocks';
import * as Y from 'yjs';
import { assignMissingIds, carriesId, ID_TYPES } from './blockIds';
import { mountEditor, storedDoc } from '../testEditor';

function idBlocks(doc: PmNode): { type: string; id: unknown; text: string; attrs: PmNode['attrs'] }[] {
  const found: { type: string; id: unknown; text: string; attrs: PmNode['attrs'] }[] = [];
  doc.descendants((node) => {
    if (carriesId(node.type.name)) found.push({ type: node.type.name, id: node.attrs.id, text: node.textContent, attrs: node.attrs });
  });
  return found;
}

const para = (text: string, attrs: Record<string, unknown> = {}): Block => ({
  type: 'paragraph',
  attrs,
  content: text ? [{ type: 'text', text }] : [],
});

// An imported page: every kind of id-carrying block, none with an id.
const IMPORTED: Block[] = [
  para('a'),
  { type: 'heading', attrs: { level: 2 }, content: [{ type: 'text', text: 'h' }] },
  { type: 'blockquote', content: [para('q')] },
  { type: 'bulletList', content: [{ type: 'listItem', content: [para('b')] }] },
  { type: 'orderedList', content: [{ type: 'listItem', content: [para('o')] }] },
  { type: 'taskList', content: [{ type: 'taskItem', content: [para('t')] }] },
  { type: 'codeBlock', content: [{ type: 'text', text: 'c' }] },
  { type: 'horizontalRule' },
  { type: 'details', content: [{ type: 'detailsSummary' }, { type: 'detailsContent', content: [para('d')] }] },
  { type: 'callout', content: [para('c')] },
  { type: 'media' },
  { type: 'bookmark' },
  { type: 'embed' },
  { type: 'table', content: [{ type: 'tableRow', content: [{ type: 'tableCell', content: [para('x')] }] }] },
  { type: 'columnList', content: [{ type: 'column', content: [para('l')] }] },
  { type: 'toc' },
  { type: 'breadcrumb' },
  { type: 'syncedBlock' },
  { type: 'buttonBlock' },
  { type: 'pageBlock' },
  { type: 'blockMath' },
  { type: 'database' },
  para(''),
];

describe('block ids', () => {
  let cleanup: (() => void) | null = null;
  afterEach(() => {
    cleanup?.();
    cleanup = null;
  });
  const mount = (doc?: Y.Doc) => {
    const mounted = mountEditor(doc);
    cleanup = mounted.destroy;
    return mounted;
  };
  const open = (editor: ReturnType<typeof mount>['editor'], dedupe = true) => {
    const tr = assignMissingIds(editor.state, dedupe);
    if (tr) editor.view.dispatch(tr);
  };
  const caretAt = (editor: ReturnType<typeof mount>['editor'], text: string, offset: number) => {
    let at = -1;
    editor.state.doc.descendants((node, pos) => {
      if (at < 0 && node.isTextblock && node.textContent === text) at = pos + 1 + offset;
    });
    editor.view.dispatch(editor.state.tr.setSelection(TextSelection.create(editor.state.doc, at)));
  };

  it('opening an imported page gives every one of the 24 kinds an id, once, outside undo history', () => {
    const { editor, doc } = mount(storedDoc(IMPORTED));
    open(editor);
    const blocks = idBlocks(editor.state.doc);
    expect(new Set(blocks.map((b) => b.type))).toEqual(new Set(ID_TYPES));
    expect(blocks.every((b) => typeof b.id === 'string' && b.id.length === 10)).toBe(true);
    expect(new Set(blocks.map((b) => b.id)).size).toBe(blocks.length);
    expect(assignMissingIds(editor.state, true)).toBeNull();
    // The ids are stored, so a second editor over the same document sees the same ones.
    const again = mountEditor(doc);
    expect(idBlocks(again.editor.state.doc).map((b) => b.id)).toEqual(blocks.map((b) => b.id));
    again.destroy();
    expect(yUndoPluginKey.getState(editor.state)?.undoManager.undoStack).toHaveLength(0);
  });

  it('renews a repeated id on open only when nobody else is present', () => {
    const twice = () => storedDoc([para('one', { id: 'AAAAAAAAAA' }), para('two', { id: 'AAAAAAAAAA' })]);
    const shared = mount(twice());
    open(shared.editor, false);
    expect(idBlocks(shared.editor.state.doc).map((b) => b.id)).toEqual(['AAAAAAAAAA', 'AAAAAAAAAA']);
    shared.destroy();
    const alone = mount(twice());
    open(alone.editor, true);
    const [first, second] = idBlocks(alone.editor.state.doc);
    expect(first?.id).toBe('AAAAAAAAAA');
    expect(second?.id).not.toBe('AAAAAAAAAA');
  });

  it.each([
    ['in the middle', 2, ['he', 'llo'], 0],
    ['at the very start', 0, ['', 'hello'], 1],
    ['at the end', 5, ['hello', ''], 0],
  ])('splitting %s keeps the id on the part with the first character and carries the colour', (_where, offset, texts, keeper) => {
    const { editor } = mount(storedDoc([para('hello', { id: 'KEEPKEEPKE', blockColor: 'red' })]));
    open(editor);
    caretAt(editor, 'hello', offset);
    editor.commands.keyboardShortcut('Enter');
    const blocks = idBlocks(editor.state.doc).slice(0, 2);
    expect(blocks.map((b) => b.text)).toEqual(texts);
    expect(blocks[keeper]?.id).toBe('KEEPKEEPKE');
    expect(blocks[1 - keeper]?.id).toMatch(/^[\w-]{10}$/);
    expect(blocks[1 - keeper]?.id).not.toBe('KEEPKEEPKE');
    expect(blocks.map((b) => b.attrs.blockColor)).toEqual(['red', 'red']);
  });

  it('splitting a checked to-do gives an unchecked new item with its own id', () => {
    const { editor } = mount(storedDoc([{ type: 'taskList', content: [{ type: 'taskItem', attrs: { checked: true }, content: [para('done')] }] }]));
    open(editor);
    caretAt(editor, 'done', 4);
    editor.commands.keyboardShortcut('Enter');
    const items = idBlocks(editor.state.doc).filter((b) => b.type === 'taskItem');
    expect(items.map((b) => b.attrs.checked)).toEqual([true, false]);
    expect(items[0]?.id).not.toBe(items[1]?.id);
  });

  it('a block pasted from the same page gets a new id and the original keeps its own', () => {
    const { editor } = mount(storedDoc([para(''), para('copy me', { id: 'ORIGINAL00' })]));
    open(editor);
    const html = editor.getHTML().replace('<p></p>', '');
    caretAt(editor, '', 0);
    editor.view.pasteHTML(html);
    const copies = idBlocks(editor.state.doc).filter((b) => b.text === 'copy me');
    expect(copies).toHaveLength(2);
    expect(copies[0]?.id).toMatch(/^[\w-]{10}$/);
    expect(copies[0]?.id).not.toBe('ORIGINAL00');
    expect(copies[1]?.id).toBe('ORIGINAL00');
  });

  it('pasted blocks arrive with their ids in the insert itself, with no change per block after it', () => {
    const { editor } = mount(storedDoc([para('')]));
    open(editor);
    const attrSteps = vi.spyOn(Transform.prototype, 'setNodeAttribute');
    editor.view.pasteHTML(Array.from({ length: 300 }, (_, i) => `<p>line ${i}</p><ul><li><p>item ${i}</p></li></ul>`).join(''));
    // At most the blocks the paste joined or closed at its two ends; never one change per pasted block.
    expect(attrSteps.mock.calls.length).toBeLessThanOrEqual(3);
    attrSteps.mockRestore();
    const ids = idBlocks(editor.state.doc).map((b) => b.id);
    expect(ids.length).toBeGreaterThan(1200);
    expect(ids.every((id) => typeof id === 'string' && /^[\w-]{10}$/.test(id))).toBe(true);
    expect(new Set(ids).size).toBe(ids.length);
  });

  it('a pasted mention gets its own mention id, so the copy never shares the reminder', () => {
    const { editor } = mount(storedDoc([para(''), para('')]));
    open(editor);
    const mention = { type: 'mention', attrs: { kind: 'date', id: '2026-03-14', label: 'Remind: March 14', mentionId: 'REMINDER01', reminderAt: 1 } };
    editor.commands.setContent({ type: 'doc', content: [{ type: 'paragraph', content: [mention] }, { type: 'paragraph' }] });
    const html = editor.getHTML();
    editor.commands.focus('end');
    editor.view.pasteHTML(html);
    const ids: unknown[] = [];
    editor.state.doc.descendants((node) => {
      if (node.type.name === 'mention') ids.push(node.attrs.mentionId);
    });
    expect(ids).toHaveLength(2);
    expect(ids[0]).toBe('REMINDER01');
    expect(ids[1]).toMatch(/^[\w-]{10}$/);
    expect(ids[1]).not.toBe('REMINDER01');
  });

  it('leaves blocks that arrive from collaborators as they are', () => {
    const { editor, doc } = mount(storedDoc([para('mine', { id: 'MINEMINEMI' }), para('')]));
    const remote = new Y.Doc();
    Y.applyUpdate(remote, Y.encodeStateAsUpdate(doc));
    const paragraph = new Y.XmlElement('paragraph');
    paragraph.insert(0, [new Y.XmlText('theirs')]);
    remote.getXmlFragment('content').insert(1, [paragraph]);
    Y.applyUpdate(doc, Y.encodeStateAsUpdate(remote, Y.encodeStateVector(doc)), 'remote');
    const theirs = idBlocks(editor.state.doc).find((b) => b.text === 'theirs');
    expect(theirs?.id).toBeNull();
  });
});
