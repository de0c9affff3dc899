import { describe, expect, it } from 'vitest';
import type { JSONContent } from '@tiptap/core';
import type { Node as PMNode } from '@tiptap/pm/model';
import { EditorState, NodeSelection, TextSelection } from '@tiptap/pm/state';
import { blockSchema } from '../schema/blockSchema';
import { BlockRangeSelection, colorBlock, currentBlockPos, deleteBlock, duplicateBlock, insertBlocks, kindAt, moveBlock, turnInto, type StateCommand } from '.';

const p = (text = '', attrs: Record<string, unknown> = {}): JSONContent => ({ type: 'paragraph', attrs, ...(text ? { content: [{ type: 'text', text }] } : {}) });
const item = (type: 'listItem' | 'taskItem', text: string, attrs: Record<string, unknown> = {}): JSONContent => ({ type, attrs, content: [p(text)] });
const list = (type: string, ...items: JSONContent[]): JSONContent => ({ type, content: items });

/** A state over the blocks with the cursor just before the first occurrence of `at`, or a node selection. */
function stateOf(blocks: JSONContent[], at: string, select: 'cursor' | 'node' = 'cursor'): EditorState {
  const doc = blockSchema().nodeFromJSON({ type: 'doc', content: blocks });
  let pos = -1;
  doc.descendants((node, offset) => {
    if (pos >= 0) return false;
    if (node.isText && node.text?.includes(at)) pos = offset + node.text.indexOf(at);
    return true;
  });
  if (pos < 0) throw new Error(`no ${at}`);
  if (select === 'node') {
    const $pos = doc.resolve(pos);
    return EditorState.create({ doc, selection: NodeSelection.create(doc, $pos.before()) });
  }
  return EditorState.create({ doc, selection: TextSelection.create(doc, pos) });
}

function run(state: EditorState, command: StateCommand): { ok: boolean; state: EditorState } {
  let next = state;
  const ok = command(state, (tr) => (next = state.apply(tr)));
  return { ok, state: next };
}

/** The blocks of a document as type names with text, nested. */
// eslint-disable-next-line @typescript-eslint/no-explicit-any -- nested test shapes are compared whole
function shape(node: PMNode): any {
  if (node.isTextblock) return `${node.type.name}:${node.textContent}`;
  const children: unknown[] = [];
  node.forEach((child) => children.push(shape(child)));
  return node.type.name === 'doc' ? children : { [node.type.name]: children };
}

describe('kindAt', () => {
  it.each([
    ['a paragraph', [p('x')], 'paragraph'],
    ['a heading', [{ type: 'heading', attrs: { level: 2 }, content: [{ type: 'text', text: 'x' }] }], 'h2'],
    ['a to-do', [list('taskList', item('taskItem', 'x'))], 'todo'],
    ['a numbered item', [list('orderedList', item('listItem', 'x'))], 'numbered'],
    ['a second paragraph in a bullet', [list('bulletList', { type: 'listItem', content: [p('a'), p('x')] })], 'paragraph'],
    ['a quote', [{ type: 'blockquote', content: [p('x')] }], 'quote'],
    ['a code block', [{ type: 'codeBlock', content: [{ type: 'text', text: 'x' }] }], 'code'],
    ['a toggle heading summary', [{ type: 'details', attrs: { level: 2 }, content: [{ type: 'detailsSummary', content: [{ type: 'text', text: 'x' }] }, { type: 'detailsContent', content: [p()] }] }], 'toggleH2'],
  ])('reports %s', (_name, blocks, kind) => {
    expect(kindAt(stateOf(blocks as JSONContent[], 'x').selection.$from)).toBe(kind);
  });
});

describe('turnInto', () => {
  it('wraps a paragraph into an open toggle with an empty summary holding the cursor', () => {
    const { state } = run(stateOf([p('Hello')], 'Hello'), turnInto('toggle'));
    expect(shape(state.doc)).toEqual([{ details: ['detailsSummary:', { detailsContent: ['paragraph:Hello'] }] }]);
    expect(state.doc.firstChild?.attrs).toMatchObject({ open: true, level: 0 });
    expect(state.selection.$from.parent.type.name).toBe('detailsSummary');
  });

  it('takes a to-do item out of its list as a plain paragraph', () => {
    const { state } = run(stateOf([list('taskList', item('taskItem', 'a'), item('taskItem', 'b'))], 'b'), turnInto('paragraph'));
    expect(shape(state.doc)).toEqual([{ taskList: [{ taskItem: ['paragraph:a'] }] }, 'paragraph:b']);
  });

  it('keeps the colour when a coloured empty block becomes a heading', () => {
    const { state } = run(stateOf([p('x', { blockColor: 'red_background' })], 'x'), turnInto('h2'));
    expect(state.doc.firstChild?.type.name).toBe('heading');
    expect(state.doc.firstChild?.attrs).toMatchObject({ level: 2, blockColor: 'red_background' });
  });

  it('puts a list item’s colour on the new item and unwraps a toggle into its blocks', () => {
    const colored = run(stateOf([list('bulletList', item('listItem', 'x', { blockColor: 'blue' }))], 'x'), turnInto('todo')).state;
    expect(shape(colored.doc)[0]).toEqual({ taskList: [{ taskItem: ['paragraph:x'] }] });
    expect(colored.doc.firstChild?.firstChild?.attrs.blockColor).toBe('blue');
    const toggle = { type: 'details', content: [{ type: 'detailsSummary', content: [{ type: 'text', text: 'x' }] }, { type: 'detailsContent', content: [p('inside')] }] };
    expect(shape(run(stateOf([toggle], 'x'), turnInto('h1')).state.doc)).toEqual(['heading:x', 'paragraph:inside']);
  });

  it.each([
    ['quote', { blockquote: ['paragraph:x'] }],
    ['callout', { callout: ['paragraph:x'] }],
    ['numbered', { orderedList: [{ listItem: ['paragraph:x'] }] }],
    ['code', 'codeBlock:x'],
  ] as const)('turns a paragraph into %s', (kind, expected) => {
    expect(shape(run(stateOf([p('x')], 'x'), turnInto(kind)).state.doc)[0]).toEqual(expected);
  });
});

describe('insertBlocks', () => {
  it('replaces an empty paragraph by a divider and a paragraph holding the cursor', () => {
    const state = EditorState.create({ doc: blockSchema().nodeFromJSON({ type: 'doc', content: [p('a'), p()] }) });
    const start = EditorState.create({ doc: state.doc, selection: TextSelection.create(state.doc, state.doc.content.size - 1) });
    const { state: next } = run(start, insertBlocks([{ type: 'horizontalRule' }, { type: 'paragraph' }]));
    expect(shape(next.doc)).toEqual(['paragraph:a', { horizontalRule: [] }, 'paragraph:']);
    expect(next.selection.$from.parent).toBe(next.doc.lastChild);
  });

  it('inserts after a filled block inside its list item and deletes the typed range', () => {
    const start = stateOf([list('bulletList', item('listItem', 'item /ta'))], '/ta');
    const from = start.selection.from;
    const { state } = run(start, insertBlocks([{ type: 'heading', attrs: { level: 1 } }], { from, to: from + 3 }));
    expect(shape(state.doc)[0]).toEqual({ bulletList: [{ listItem: ['paragraph:item ', 'heading:'] }] });
    expect(state.selection.$from.parent.type.name).toBe('heading');
  });
});

describe('block commands', () => {
  it('duplicates a block with fresh ids and selects the copy', () => {
    const start = stateOf([list('bulletList', { type: 'listItem', attrs: { id: 'item000001' }, content: [p('x', { id: 'para000001' })] }), p('end')], 'x');
    const { state } = run(start, duplicateBlock(0));
    expect(shape(state.doc)).toEqual([{ bulletList: [{ listItem: ['paragraph:x'] }] }, { bulletList: [{ listItem: ['paragraph:x'] }] }, 'paragraph:end']);
    const copy = state.doc.child(1);
    expect([copy.firstChild?.attrs.id, copy.firstChild?.firstChild?.attrs.id]).toEqual([null, null]);
    expect(state.selection instanceof NodeSelection && state.selection.from).toBe(state.doc.child(0).nodeSize);
  });

  it('colours a list through its items and deletes blocks', () => {
    const start = stateOf([list('bulletList', item('listItem', 'a'), item('listItem', 'b')), p('end')], 'a');
    const colored = run(start, colorBlock(0, 'green')).state;
    colored.doc.firstChild?.forEach((child) => expect(child.attrs.blockColor).toBe('green'));
    expect(shape(run(colored, deleteBlock(0)).state.doc)).toEqual(['paragraph:end']);
    expect(run(start, deleteBlock(9999)).ok).toBe(false);
  });

  it('finds the current block: the item around the cursor, else the block on the page or in a column', () => {
    const inList = stateOf([p('a'), list('bulletList', item('listItem', 'x'))], 'x');
    expect(inList.doc.nodeAt(currentBlockPos(inList)!)?.type.name).toBe('listItem');
    const inColumn = stateOf([{ type: 'columnList', content: [{ type: 'column', content: [p('x')] }, { type: 'column', content: [p('y')] }] }], 'y');
    expect(inColumn.doc.nodeAt(currentBlockPos(inColumn)!)?.textContent).toBe('y');
  });
});

describe('moveBlock', () => {
  it('does nothing for the first block and swaps list items inside a list', () => {
    expect(run(stateOf([p('first'), p('second')], 'first'), moveBlock(-1)).ok).toBe(false);
    const { ok, state } = run(stateOf([list('bulletList', item('listItem', 'a'), item('listItem', 'b'))], 'b'), moveBlock(-1));
    expect(ok).toBe(true);
    expect(shape(state.doc)[0]).toEqual({ bulletList: [{ listItem: ['paragraph:b'] }, { listItem: ['paragraph:a'] }] });
    expect(state.selection.$from.parent.textContent).toBe('b');
  });

  it('moves a block range as one unit and keeps it selected; the range is the current block', () => {
    const start = stateOf([p('one'), p('two'), p('three'), p('four')], 'one');
    // "three" starts at 10, "four" at 17.
    const range = start.apply(start.tr.setSelection(BlockRangeSelection.between(start.doc, 10, 17)));
    expect(currentBlockPos(range)).toBe(10);
    const up = run(range, moveBlock(-1)).state;
    expect(shape(up.doc)).toEqual(['paragraph:one', 'paragraph:three', 'paragraph:four', 'paragraph:two']);
    expect(up.selection instanceof BlockRangeSelection && [up.selection.from, up.selection.to]).toEqual([5, 18]);
    const down = run(up, moveBlock(1)).state;
    expect(shape(down.doc)).toEqual(['paragraph:one', 'paragraph:two', 'paragraph:three', 'paragraph:four']);
    expect(run(run(down, moveBlock(1)).state, moveBlock(1)).ok).toBe(false);
  });

  it('moves a whole column group and keeps a whole-block selection on the block', () => {
    const columns = { type: 'columnList', content: [{ type: 'column', content: [p('x')] }, { type: 'column', content: [p('y')] }] };
    const { state } = run(stateOf([p('top'), columns], 'y'), moveBlock(-1));
    expect(state.doc.firstChild?.type.name).toBe('columnList');
    expect(state.selection.$from.parent.textContent).toBe('y');
    const selected = run(stateOf([p('a'), p('b'), p('c')], 'a', 'node'), moveBlock(1)).state;
    expect(shape(selected.doc)).toEqual(['paragraph:b', 'paragraph:a', 'paragraph:c']);
    expect((selected.selection as NodeSelection).node.textContent).toBe('a');
  });
});
