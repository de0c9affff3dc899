// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { blockSchema } from '../schema/blockSchema';
import { mountEditor, storedDoc } from '../testEditor';
import { templateBlocks, templateText } from './buttonTemplate';

const schema = blockSchema();

// Pasted from outside: a heading inside a paragraph, an unknown block and mark, a row outside its table, stray values.
const HOSTILE = JSON.stringify([
  {
    type: 'paragraph',
    content: [
      { type: 'heading', attrs: { level: 1 }, content: [{ type: 'text', text: 'inner' }] },
      { type: 'text', text: 'kept', marks: [{ type: 'blink' }, { type: 'bold' }] },
    ],
  },
  { type: 'rocket', content: [{ type: 'text', text: 'gone' }] },
  { type: 'tableRow', content: [] },
  { type: 'heading', attrs: { level: 2, id: 'fixed-id' }, content: [{ type: 'text', text: 'Title' }] },
  { type: 'callout', attrs: { id: 'c1' }, content: [{ type: 'paragraph', attrs: { id: 'p1' }, content: [{ type: 'text', text: 'deep' }] }] },
  42,
  null,
]);

describe('button templates', () => {
  it('keeps what fits the schema, drops the rest at every depth and clears every id', () => {
    const blocks = templateBlocks(HOSTILE, schema);
    expect(blocks.map((block) => block.toJSON())).toEqual([
      { type: 'paragraph', attrs: expect.objectContaining({ id: null }), content: [{ type: 'text', text: 'kept', marks: [{ type: 'bold' }] }] },
      { type: 'heading', attrs: expect.objectContaining({ level: 2, id: null }), content: [{ type: 'text', text: 'Title' }] },
      {
        type: 'callout',
        attrs: expect.objectContaining({ id: null }),
        content: [{ type: 'paragraph', attrs: expect.objectContaining({ id: null }), content: [{ type: 'text', text: 'deep' }] }],
      },
    ]);
  });

  it('stores an edited body as its blocks, and a body of one empty line as none', () => {
    const doc = (...content: object[]) => schema.nodeFromJSON({ type: 'doc', content });
    expect(templateText(doc({ type: 'paragraph' }))).toBe('[]');
    const text = templateText(doc({ type: 'paragraph', content: [{ type: 'text', text: 'Step' }] }, { type: 'paragraph' }));
    expect(templateBlocks(text, schema).map((block) => block.textContent)).toEqual(['Step', '']);
  });

  it.each([['not json'], ['{"type":"paragraph"}'], [''], [null], ['[1, "two"]']])('reads %j as no blocks', (text) => {
    expect(templateBlocks(text, schema)).toEqual([]);
  });
});

describe('the button block', () => {
  let destroy: (() => void) | null = null;
  afterEach(() => {
    destroy?.();
    destroy = null;
  });

  it('inserts the fitting part of a hostile template below itself, with fresh ids each time', () => {
    const mounted = mountEditor(storedDoc([{ type: 'buttonBlock', attrs: { label: 'Add', action: 'insert', template: HOSTILE } }, { type: 'paragraph' }]));
    destroy = mounted.destroy;
    const { editor } = mounted;
    const button = editor.view.dom.querySelector<HTMLButtonElement>('.block-button')!;
    expect(button.textContent).toBe('Add');
    editor.commands.focus('end');
    button.click();
    button.click();
    const types: string[] = [];
    const headingIds: unknown[] = [];
    editor.state.doc.forEach((block) => {
      types.push(block.type.name);
      if (block.type.name === 'heading') headingIds.push(block.attrs.id);
    });
    expect(types).toEqual(['buttonBlock', 'paragraph', 'heading', 'callout', 'paragraph', 'heading', 'callout', 'paragraph']);
    expect(headingIds.every((id) => typeof id === 'string' && id !== 'fixed-id')).toBe(true);
    expect(new Set(headingIds).size).toBe(2);
  });

  it('opens its configuration instead of inserting when the template is empty', () => {
    const mounted = mountEditor(storedDoc([{ type: 'buttonBlock', attrs: { template: 'nonsense' } }]));
    destroy = mounted.destroy;
    const { editor } = mounted;
    const before = editor.state.doc.childCount;
    editor.view.dom.querySelector<HTMLButtonElement>('.block-button')!.click();
    expect(editor.state.doc.childCount).toBe(before);
    expect(editor.view.dom.querySelector('[role="dialog"][aria-label="Configure button"]')).not.toBeNull();
  });
});
