// @vitest-environment jsdom
import type { Editor, JSONContent } from '@tiptap/core';
import { afterEach, describe, expect, it } from 'vitest';
import * as Y from 'yjs';
import { appendBlocks, extractReferences, fragmentToBlocks, plainText, stripIds, type Block } from '../core/blocks';
import { mountEditor } from './testEditor';

const editors: (() => void)[] = [];
afterEach(() => {
  editors.splice(0).forEach((destroy) => destroy());
});

/** The page editor itself over the document's "content" fragment. */
function editorOn(doc: Y.Doc): Editor {
  const { editor, destroy } = mountEditor(doc);
  editors.push(destroy);
  return editor;
}

/** The editor's JSON as stored: attributes at null are not kept, and empty records go. */
function stored(node: JSONContent): Block {
  const attrs = Object.fromEntries(Object.entries(node.attrs ?? {}).filter(([, value]) => value !== null));
  return {
    type: node.type!,
    ...(Object.keys(attrs).length ? { attrs } : {}),
    ...(node.text !== undefined ? { text: node.text } : {}),
    ...(node.marks?.length
      ? { marks: node.marks.map((mark) => (mark.attrs && Object.keys(mark.attrs).length ? { type: mark.type, attrs: mark.attrs } : { type: mark.type })) }
      : {}),
    ...(node.content?.length ? { content: node.content.map(stored) } : {}),
  };
}

const page: JSONContent = {
  type: 'doc',
  content: [
    { type: 'heading', attrs: { level: 2 }, content: [{ type: 'text', text: 'Plan' }] },
    {
      type: 'paragraph',
      content: [
        { type: 'text', text: 'See ', marks: [{ type: 'bold' }] },
        { type: 'mention', attrs: { kind: 'page', id: 'p1', label: 'Notes' } },
        { type: 'text', text: ' by ' },
        { type: 'mention', attrs: { kind: 'date', mentionId: 'm1', label: 'Friday', reminderAt: 1_800_000_000_000 } },
        { type: 'hardBreak' },
        { type: 'text', text: 'site', marks: [{ type: 'link', attrs: { href: 'https://x.example' } }, { type: 'italic' }] },
      ],
    },
    {
      type: 'taskList',
      content: [{ type: 'taskItem', attrs: { checked: true }, content: [{ type: 'paragraph', content: [{ type: 'text', text: 'Done' }] }] }],
    },
    { type: 'pageBlock', attrs: { pageId: 'p2' } },
    { type: 'paragraph' },
  ],
};

describe('block conversion over fragments the editor binding wrote', () => {
  it('reads what the editor stored as the editor’s own document', () => {
    const doc = new Y.Doc();
    const editor = editorOn(doc);
    editor.commands.setContent(page);
    editor.commands.insertContentAt(editor.state.doc.child(0).nodeSize - 1, ' ahead');

    const fragment = doc.getXmlFragment('content');
    expect(fragmentToBlocks(fragment)).toEqual(stored(editor.getJSON()).content);
    expect(extractReferences(fragment)).toEqual({
      links: ['p1', 'p2'],
      reminders: [{ id: 'm1', at: 1_800_000_000_000, label: 'Friday' }],
      syncedIds: [],
      databaseIds: [],
    });
    expect(plainText(fragment)).toBe('Plan ahead\nSee Notes by Fridaysite\nDone');
  });

  it('writes blocks that the editor opens and edits, and reads the edit back', () => {
    const doc = new Y.Doc();
    const blocks = stored(page).content!;
    appendBlocks(doc.getXmlFragment('content'), blocks);

    const editor = editorOn(doc);
    const direct = editorOn(new Y.Doc());
    direct.commands.setContent(page);
    // Absent attributes read as the schema's defaults, so both editors hold the same document
    // (each with block and mention ids of its own).
    const withoutIds = (e: Editor) => JSON.parse(JSON.stringify(stripIds((e.getJSON().content ?? []) as Block[]), (key, value: unknown) => (key === 'mentionId' ? undefined : value))) as unknown;
    expect(withoutIds(editor)).toEqual(withoutIds(direct));

    editor.commands.insertContentAt(1, 'My ');
    expect(stripIds(fragmentToBlocks(doc.getXmlFragment('content')))[0]).toEqual({
      type: 'heading',
      attrs: { level: 2 },
      content: [{ type: 'text', text: 'My Plan' }],
    });
  });
});
