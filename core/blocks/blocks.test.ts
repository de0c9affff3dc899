import { describe, expect, it } from 'vitest';
import * as Y from 'yjs';
import { appendBlocks, blockTexts, extractReferences, fragmentToBlocks, plainText, stripIds, type Block, type BlockMark } from './index';

const text = (value: string, ...marks: BlockMark[]): Block =>
  marks.length ? { type: 'text', text: value, marks } : { type: 'text', text: value };
const para = (...content: Block[]): Block => ({ type: 'paragraph', content });
const mention = (attrs: Record<string, unknown>): Block => ({ type: 'mention', attrs });

function body(blocks: readonly Block[]): Y.XmlFragment {
  const fragment = new Y.Doc().getXmlFragment('content');
  appendBlocks(fragment, blocks);
  return fragment;
}

describe('appendBlocks and fragmentToBlocks', () => {
  it('stores runs in shared text nodes split by inline elements, and reads them back', () => {
    const blocks = [para(text('a', { type: 'bold' }), mention({ kind: 'page', id: 'p1' }), text('b', { type: 'link', attrs: { href: 'x' } }))];
    const fragment = body(blocks);

    const [paragraph] = fragment.toArray() as Y.XmlElement[];
    const children = paragraph!.toArray();
    expect(children.map((child) => child.constructor.name)).toEqual(['YXmlText', 'YXmlElement', 'YXmlText']);
    expect((children[0] as Y.XmlText).toDelta()).toEqual([{ insert: 'a', attributes: { bold: {} } }]);
    expect((children[1] as Y.XmlElement).nodeName).toBe('mention');
    expect(fragmentToBlocks(fragment)).toEqual(blocks);
  });

  it('keeps consecutive runs in one text node without carrying marks over', () => {
    const fragment = body([para(text('bold', { type: 'bold' }), text(' plain'), text(' code', { type: 'code' }))]);
    expect((fragment.get(0) as Y.XmlElement).length).toBe(1);
    expect(fragmentToBlocks(fragment)[0]?.content).toEqual([
      text('bold', { type: 'bold' }),
      text(' plain'),
      text(' code', { type: 'code' }),
    ]);
  });

  it('leaves out null attributes and empty content, nests containers, and skips top-level text', () => {
    const fragment = body([
      text('stray'),
      { type: 'heading', attrs: { level: 2, id: null, blockColor: null } },
      { type: 'paragraph', attrs: { id: null } },
      { type: 'bulletList', attrs: { id: 'l1' }, content: [{ type: 'listItem', content: [para(text('one'))] }] },
      { type: 'table', content: [{ type: 'tableRow', content: [{ type: 'tableCell', attrs: { colwidth: [120], colspan: 1 }, content: [para()] }] }] },
    ]);
    expect(fragmentToBlocks(fragment)).toEqual([
      { type: 'heading', attrs: { level: 2 } },
      { type: 'paragraph' },
      { type: 'bulletList', attrs: { id: 'l1' }, content: [{ type: 'listItem', content: [para(text('one'))] }] },
      { type: 'table', content: [{ type: 'tableRow', content: [{ type: 'tableCell', attrs: { colwidth: [120], colspan: 1 }, content: [{ type: 'paragraph' }] }] }] },
    ]);
  });

  it('appends in one transaction after what is there, and refuses a fragment outside a document', () => {
    const doc = new Y.Doc();
    const fragment = doc.getXmlFragment('content');
    appendBlocks(fragment, [para(text('first'))]);
    let updates = 0;
    doc.on('update', () => (updates += 1));
    appendBlocks(fragment, [para(text('second')), para(text('third'))]);
    expect(updates).toBe(1);
    expect(plainText(fragment)).toBe('first\nsecond\nthird');
    expect(() => appendBlocks(new Y.XmlFragment(), [para()])).toThrow('appendBlocks needs a fragment that belongs to a Y.Doc');
  });

  it('reads marks stored with plain values or empty records as marks without attributes', () => {
    const doc = new Y.Doc();
    const fragment = doc.getXmlFragment('content');
    const paragraph = new Y.XmlElement('paragraph');
    const runs = new Y.XmlText();
    fragment.insert(0, [paragraph]);
    paragraph.insert(0, [runs]);
    runs.insert(0, 'x', { italic: true, textColor: { color: 'red' }, strike: {} });
    runs.insertEmbed(1, { image: 'not text' });
    expect(fragmentToBlocks(fragment)[0]?.content).toEqual([
      text('x', { type: 'italic' }, { type: 'textColor', attrs: { color: 'red' } }, { type: 'strike' }),
    ]);
  });
});

describe('extractReferences', () => {
  it('collects pages, reminders, synced blocks and databases at every depth, unique in first order', () => {
    const fragment = body([
      para(mention({ kind: 'page', id: 'p2' }), text(' and '), mention({ kind: 'page', id: 'p1' })),
      { type: 'pageBlock', attrs: { pageId: 'p2', kind: 'link' } },
      { type: 'syncedBlock', attrs: { syncedId: 's1' } },
      { type: 'callout', content: [{ type: 'database', attrs: { databaseId: 'd1' } }, para(mention({ kind: 'page', id: 'p1' }))] },
      { type: 'database', attrs: { databaseId: 'd1' } },
      { type: 'pageBlock', attrs: { pageId: '' } },
      para(
        mention({ kind: 'date', mentionId: 'm1', reminderAt: 1_700_000_000_000, label: 'Tomorrow' }),
        mention({ kind: 'date', mentionId: 'm2', reminderAt: '1700000000001' }),
        mention({ kind: 'date', mentionId: 'm3', reminderAt: 0 }),
        mention({ kind: 'date', mentionId: 'm4' }),
        mention({ kind: 'date', mentionId: '', reminderAt: 5 }),
        mention({ kind: 'date', mentionId: 'm1', reminderAt: 1_700_000_000_000, label: 7 }),
      ),
    ]);
    expect(extractReferences(fragment)).toEqual({
      links: ['p2', 'p1'],
      reminders: [
        { id: 'm1', at: 1_700_000_000_000, label: 'Tomorrow' },
        { id: 'm2', at: 1_700_000_000_001, label: 'Reminder' },
        { id: 'm1', at: 1_700_000_000_000, label: '7' },
      ],
      syncedIds: ['s1'],
      databaseIds: ['d1'],
    });
  });
});

describe('blockTexts and plainText', () => {
  it('gives each top-level block its text, with block children on lines and inline content run together', () => {
    const fragment = body([
      { type: 'details', content: [{ type: 'detailsSummary', content: [text('Summary')] }, { type: 'detailsContent', content: [para(text('one')), para(text('two'))] }] },
      para(text('Hello'), { type: 'hardBreak' }, text('world'), mention({ label: '@Ann' }), { type: 'inlineMath', attrs: { latex: 'x^2' } }),
      { type: 'media', attrs: { caption: '', name: 'file.pdf' } },
      { type: 'media', attrs: { name: 'photo.png' } },
      { type: 'bookmark', attrs: { url: 'https://a.example' } },
      { type: 'embed', attrs: { title: 'Video', url: 'https://b.example' } },
      { type: 'blockMath', attrs: { latex: 'e=mc^2' } },
      { type: 'horizontalRule' },
    ]);
    expect(blockTexts(fragment)).toEqual([
      { type: 'details', text: 'Summary\none\ntwo' },
      { type: 'paragraph', text: 'Helloworld@Annx^2' },
      { type: 'media', text: '' },
      { type: 'media', text: 'photo.png' },
      { type: 'bookmark', text: 'https://a.example' },
      { type: 'embed', text: 'Video' },
      { type: 'blockMath', text: 'e=mc^2' },
      { type: 'horizontalRule', text: '' },
    ]);
    expect(plainText(fragment)).toBe('Summary\none\ntwo\nHelloworld@Annx^2\nphoto.png\nhttps://a.example\nVideo\ne=mc^2');
  });
});

describe('stripIds', () => {
  it('copies deeply without ids, keeping the records and the source untouched', () => {
    const source: Block[] = [
      { type: 'bulletList', attrs: { id: 'l1' }, content: [{ type: 'listItem', attrs: { id: 'i1', blockColor: 'red' }, content: [para(text('x', { type: 'link', attrs: { href: 'h' } }))] }] },
      { type: 'toc', attrs: { id: 't1' } },
    ];
    const copy = stripIds(source);
    expect(copy).toEqual([
      { type: 'bulletList', attrs: {}, content: [{ type: 'listItem', attrs: { blockColor: 'red' }, content: [para(text('x', { type: 'link', attrs: { href: 'h' } }))] }] },
      { type: 'toc', attrs: {} },
    ]);
    expect(source[0]?.attrs).toEqual({ id: 'l1' });
    expect(copy[0]?.content?.[0]?.content?.[0]?.content?.[0]?.marks?.[0]).not.toBe(source[0]?.content?.[0]?.content?.[0]?.content?.[0]?.marks?.[0]);
  });

  it('gives every copied mention a fresh mention id and keeps what it mentions', () => {
    const mention = { type: 'mention', attrs: { kind: 'date', id: '2026-03-14', mentionId: 'REMINDER01' } } as const;
    const [copy] = stripIds([{ type: 'paragraph', content: [mention] }]);
    const copied = copy?.content?.[0]?.attrs?.mentionId;
    expect(copied).toMatch(/^[\w-]{10}$/);
    expect(copied).not.toBe('REMINDER01');
    expect(copy?.content?.[0]?.attrs?.id).toBe('2026-03-14');
  });
});
