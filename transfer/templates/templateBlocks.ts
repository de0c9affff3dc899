import type { Block } from '../../core/blocks';

/** A plain text run. */
export const text = (value: string): Block => ({ type: 'text', text: value });

/** A bold text run. */
export const bold = (value: string): Block => ({ type: 'text', text: value, marks: [{ type: 'bold' }] });

/** A paragraph of runs; empty without any. */
export const paragraph = (...runs: Block[]): Block => (runs.length > 0 ? { type: 'paragraph', content: runs } : { type: 'paragraph' });

/** A heading, level 2 unless told. */
export const heading = (title: string, level = 2): Block => ({ type: 'heading', attrs: { level }, content: [text(title)] });

/** A bulleted list with one item per text; an empty text makes an empty item. */
export const bullets = (...items: string[]): Block => ({
  type: 'bulletList',
  content: items.map((item) => ({ type: 'listItem', content: [item === '' ? paragraph() : paragraph(text(item))] })),
});

/** A to-do list with one unchecked item per text; an empty text makes an empty to-do. */
export const todos = (...items: string[]): Block => ({
  type: 'taskList',
  content: items.map((item) => ({ type: 'taskItem', attrs: { checked: false }, content: [item === '' ? paragraph() : paragraph(text(item))] })),
});

/** A callout with an icon around one paragraph of runs. */
export const callout = (icon: string, ...runs: Block[]): Block => ({ type: 'callout', attrs: { icon }, content: [paragraph(...runs)] });

/** A closed toggle with its summary and content. */
export const toggle = (summary: string, ...content: Block[]): Block => ({
  type: 'details',
  content: [
    { type: 'detailsSummary', content: [text(summary)] },
    { type: 'detailsContent', content: content.length > 0 ? content : [paragraph()] },
  ],
});

/** A page block showing a sub-page. */
export const pageBlock = (pageId: string): Block => ({ type: 'pageBlock', attrs: { pageId, kind: 'child' } });

/** A mention of a page, labelled with its title. */
export const pageMention = (pageId: string, title: string): Block => ({ type: 'mention', attrs: { kind: 'page', id: pageId, label: title } });

/** A table of contents. */
export const toc = (): Block => ({ type: 'toc' });

/** A divider. */
export const divider = (): Block => ({ type: 'horizontalRule' });

/** Side-by-side columns, one per list of blocks. */
export const columns = (...lists: Block[][]): Block => ({ type: 'columnList', content: lists.map((content) => ({ type: 'column', content })) });
