import type { Block } from '../blocks';

const text = (value: string): Block => ({ type: 'text', text: value });
const code = (value: string): Block => ({ type: 'text', text: value, marks: [{ type: 'code' }] });
const paragraph = (...runs: Block[]): Block => (runs.length ? { type: 'paragraph', content: runs } : { type: 'paragraph' });
const task = (checked: boolean, label: string): Block => ({
  type: 'taskItem',
  attrs: { checked },
  content: [paragraph(text(label))],
});
const item = (...runs: Block[]): Block => ({ type: 'listItem', content: [paragraph(...runs)] });

/** The body of the nested welcome page. */
export const NESTED_PAGE_BLOCKS: readonly Block[] = [paragraph(text('Pages can hold other pages, as deep as you like.'))];

/** The body of "Getting started", linking to the nested page. */
export function welcomeBlocks(nestedPageId: string): Block[] {
  return [
    paragraph(
      text('Welcome to Kelpmill! This is your workspace. Everything is saved on this device as you type, and works offline.'),
    ),
    { type: 'heading', attrs: { level: 2 }, content: [text('The basics')] },
    {
      type: 'taskList',
      content: [
        task(true, 'Open this page'),
        task(false, "Type '/' on a new line to see every block you can add"),
        task(false, 'Select some text to format it, colour it or turn it into a link'),
        task(false, 'Hover a block and drag ⋮⋮ to move it; drop it on the right edge of another block to make columns'),
        task(false, 'Type @ to mention a page, a person or a date with a reminder'),
      ],
    },
    { type: 'heading', attrs: { level: 2 }, content: [text('Markdown shortcuts')] },
    {
      type: 'bulletList',
      content: [
        item(code('#'), text(' '), code('##'), text(' '), code('###'), text(' headings')),
        item(code('-'), text(' bulleted list, '), code('1.'), text(' numbered list, '), code('[]'), text(' to-do')),
        item(
          code('>'),
          text(' toggle, '),
          code('"'),
          text(' quote, '),
          code('```'),
          text(' code, '),
          code('---'),
          text(' divider'),
        ),
        item(code('**bold**'), text(', '), code('*italic*'), text(', '), code('`code`'), text(', '), code('~~strike~~')),
      ],
    },
    {
      type: 'callout',
      attrs: { icon: '💡', blockColor: 'gray_background' },
      content: [
        paragraph(
          text('Press '),
          code('Ctrl/⌘ + /'),
          text(' on any block for its menu, or '),
          code('?'),
          text(' in the bottom-left corner for all shortcuts.'),
        ),
      ],
    },
    { type: 'pageBlock', attrs: { pageId: nestedPageId, kind: 'child' } },
    paragraph(),
  ];
}
