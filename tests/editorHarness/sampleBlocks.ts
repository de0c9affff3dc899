import type { Block } from '../../core/blocks';
import { benchPictureSrc } from './benchPictures';

const text = (value: string, marks?: Block['marks']): Block => (marks ? { type: 'text', text: value, marks } : { type: 'text', text: value });
const para = (...content: Block[]): Block => ({ type: 'paragraph', content });
const item = (type: string, value: string, attrs?: Block['attrs']): Block => ({ type, ...(attrs ? { attrs } : {}), content: [para(text(value))] });

/** A page that uses most kinds of block and mark, for looking at the editor in both themes. */
export const SAMPLE_BLOCKS: Block[] = [
  { type: 'heading', attrs: { level: 1 }, content: [text('Field notes')] },
  para(
    text('Plain, '),
    text('bold', [{ type: 'bold' }]),
    text(', '),
    text('italic', [{ type: 'italic' }]),
    text(', '),
    text('underlined', [{ type: 'underline' }]),
    text(', '),
    text('struck', [{ type: 'strike' }]),
    text(', '),
    text('code', [{ type: 'code' }]),
    text(', a '),
    text('link', [{ type: 'link', attrs: { href: 'https://example.org' } }]),
    text(', '),
    text('red text', [{ type: 'textColor', attrs: { color: 'red' } }]),
    text(' and '),
    text('a highlight', [{ type: 'bgColor', attrs: { color: 'yellow' } }]),
    text('.'),
  ),
  { type: 'heading', attrs: { level: 2 }, content: [text('Lists')] },
  { type: 'bulletList', content: [item('listItem', 'A bullet'), { type: 'listItem', content: [para(text('With a nested one')), { type: 'bulletList', content: [item('listItem', 'Nested')] }] }] },
  { type: 'orderedList', content: [item('listItem', 'First'), item('listItem', 'Second')] },
  { type: 'taskList', content: [item('taskItem', 'Done already', { checked: true }), item('taskItem', 'Still to do', { checked: false })] },
  {
    type: 'details',
    attrs: { open: true, level: 0 },
    content: [{ type: 'detailsSummary', content: [text('An open toggle')] }, { type: 'detailsContent', content: [para(text('Hidden until opened.'))] }],
  },
  {
    type: 'details',
    attrs: { open: false, level: 3 },
    content: [{ type: 'detailsSummary', content: [text('A closed toggle heading')] }, { type: 'detailsContent', content: [para(text('Inside.'))] }],
  },
  { type: 'callout', attrs: { icon: '💡' }, content: [para(text('A callout on the default gray background.'))] },
  { type: 'callout', attrs: { icon: '🔥', blockColor: 'orange_background' }, content: [para(text('An orange callout.'))] },
  { type: 'blockquote', content: [para(text('A quote worth keeping.'))] },
  { type: 'paragraph', attrs: { blockColor: 'blue_background' }, content: [text('A paragraph on a blue background.')] },
  { type: 'paragraph', attrs: { blockColor: 'purple' }, content: [text('A purple paragraph.')] },
  { type: 'horizontalRule' },
  { type: 'codeBlock', attrs: { language: 'typescript' }, content: [text('function greet(name: string) {\n  return `Hello, ${name}`; // friendly\n}')] },
  { type: 'blockMath', attrs: { latex: '\\int_0^1 x^2\\,dx = \\frac{1}{3}' } },
  para(text('Inline '), { type: 'inlineMath', attrs: { latex: 'e^{i\\pi} + 1 = 0' } }, text(' and a mention '), { type: 'mention', attrs: { kind: 'person', id: 'me', label: 'You' } }, text('.')),
  {
    type: 'table',
    content: [
      { type: 'tableRow', content: [{ type: 'tableHeader', content: [para(text('Name'))] }, { type: 'tableHeader', content: [para(text('Count'))] }] },
      { type: 'tableRow', content: [{ type: 'tableCell', content: [para(text('Kelp'))] }, { type: 'tableCell', attrs: { align: 'right' }, content: [para(text('42'))] }] },
    ],
  },
  {
    type: 'columnList',
    content: [
      { type: 'column', content: [para(text('Left column'))] },
      { type: 'column', content: [para(text('Right column'))] },
    ],
  },
  { type: 'media', attrs: { kind: 'image', name: 'kelp.png', src: 'local:abcdefgh12345678' } },
  { type: 'bookmark', attrs: { url: 'https://example.org', title: 'Example' } },
  { type: 'embed', attrs: { url: 'https://www.youtube.com/watch?v=x' } },
  { type: 'pageBlock', attrs: { pageId: 'abcdefabcdef', kind: 'child' } },
  { type: 'database', attrs: { databaseId: 'dbdbdbdbdbdb' } },
  { type: 'syncedBlock', attrs: { syncedId: 'syncsyncsync' } },
  { type: 'buttonBlock', attrs: { label: 'Add a task' } },
  { type: 'toc' },
  para(),
];

/** A long page: paragraphs with a heading every 25 blocks and a to-do every 10. */
export function longPage(count: number): Block[] {
  return Array.from({ length: count }, (_, i): Block => {
    if (i % 25 === 0) return { type: 'heading', attrs: { level: 2 }, content: [text(`Section ${i / 25 + 1}`)] };
    if (i % 10 === 5) return { type: 'taskList', content: [item('taskItem', `Task number ${i}`, { checked: i % 20 === 5 })] };
    return para(text(`Paragraph ${i}: the quick brown fox jumps over the lazy dog, again and again, for a while.`));
  });
}

/**
 * A long page of pictures and embeds: each of `groups` runs of ten blocks holds four pictures (cycling
 * through `pictures` stored files), one embedded video and five paragraphs.
 */
export function mediaPage(groups: number, pictures: number): Block[] {
  return Array.from({ length: groups }, (_, g): Block[] => {
    const picture = (k: number): Block => ({
      type: 'media',
      attrs: { kind: 'image', src: benchPictureSrc((g * 4 + k) % pictures), name: `Picture ${g * 4 + k + 1}.jpg` },
    });
    const words = (k: number): Block => para(text(`Paragraph ${g * 5 + k}: the quick brown fox jumps over the lazy dog, again and again, for a while.`));
    const video: Block = { type: 'embed', attrs: { url: `https://www.youtube.com/watch?v=benchvideo${g}`, provider: 'YouTube', height: 400 } };
    return [words(0), picture(0), words(1), picture(1), words(2), picture(2), picture(3), video, words(3), words(4)];
  }).flat();
}

/** A bulleted list nested `depth` levels deep, one item per level. */
export function nestedList(depth: number): Block {
  let list: Block = { type: 'bulletList', content: [item('listItem', `Level ${depth}`)] };
  for (let level = depth - 1; level >= 1; level -= 1) {
    list = { type: 'bulletList', content: [{ type: 'listItem', content: [para(text(`Level ${level}`)), list] }] };
  }
  return list;
}
