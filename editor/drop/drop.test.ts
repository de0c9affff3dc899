import { describe, expect, it } from 'vitest';
import type { JSONContent } from '@tiptap/core';
import { Slice, type Node as PMNode } from '@tiptap/pm/model';
import { EditorState } from '@tiptap/pm/state';
import { blockSchema } from '../schema/blockSchema';
import { dropBeside, sideAt } from './sideDrop';
import { normalizeColumns } from './normalizeColumns';

const p = (text = '', id?: string): JSONContent => ({ type: 'paragraph', attrs: id ? { id } : {}, ...(text ? { content: [{ type: 'text', text }] } : {}) });
const column = (id: string | null, ...blocks: JSONContent[]): JSONContent => ({ type: 'column', attrs: { id }, content: blocks });
const columns = (...cols: JSONContent[]): JSONContent => ({ type: 'columnList', attrs: { id: 'group00001' }, content: cols });
const docOf = (...blocks: JSONContent[]): PMNode => blockSchema().nodeFromJSON({ type: 'doc', content: blocks });

// eslint-disable-next-line @typescript-eslint/no-explicit-any -- nested test shapes are compared whole
function shape(node: PMNode): any {
  if (node.isTextblock) return node.textContent;
  const children: unknown[] = [];
  node.forEach((child) => children.push(shape(child)));
  return node.type.name === 'doc' ? children : { [node.type.name]: children };
}

/** Normalises `after` as the result of an edit of `before`. */
function normalized(before: PMNode, after: PMNode): unknown {
  const tr = EditorState.create({ doc: after }).tr;
  normalizeColumns(before, tr);
  return shape(tr.doc);
}

describe('sideAt', () => {
  const box = { left: 100, right: 500, width: 400 };
  it.each([
    [452, null],
    [453, 'right'],
    [524, 'right'],
    [525, null],
    [107, 'left'],
    [96, 'left'],
    [95, null],
    [300, null],
  ])('x = %d → %s', (x, side) => expect(sideAt(box, x)).toBe(side));

  it('narrows the right band to 15% of a narrow block', () => {
    expect(sideAt({ left: 0, right: 100, width: 100 }, 84)).toBeNull();
    expect(sideAt({ left: 0, right: 100, width: 100 }, 86)).toBe('right');
  });
});

describe('normalizeColumns', () => {
  it('drops a column this edit emptied and dissolves a group left with one column', () => {
    const before = docOf(columns(column('left000001', p('target')), column('right00001', p('moved'))), p('end'));
    const after = docOf(columns(column('left000001', p('target')), column('right00001', p())), p('end'), p('moved'));
    expect(normalized(before, after)).toEqual(['target', 'end', 'moved']);
  });

  it('keeps fresh empty columns and rebuilds a group that keeps two', () => {
    const fresh = docOf(columns(column(null, p()), column(null, p())));
    expect(normalized(docOf(p()), fresh)).toEqual([{ columnList: [{ column: [''] }, { column: [''] }] }]);
    const before = docOf(columns(column('a000000001', p('a')), column('b000000001', p('b')), column('c000000001', p('c'))));
    const after = docOf(columns(column('a000000001', p('a')), column('b000000001', p()), column('c000000001', p('c'))));
    expect(normalized(before, after)).toEqual([{ columnList: [{ column: ['a'] }, { column: ['c'] }] }]);
  });

  it('turns a group whose columns were all emptied into an empty paragraph, inner groups first', () => {
    const inner = columns(column('i000000001', p('x')), column('j000000001', p('y')));
    const before = docOf(columns(column('o000000001', inner), column('k000000001', p('z'))));
    const after = docOf(columns(column('o000000001', columns(column('i000000001', p()), column('j000000001', p('y')))), column('k000000001', p())));
    expect(normalized(before, after)).toEqual(['y']);
    const emptied = docOf(columns(column('a000000001', p()), column('b000000001', p())));
    expect(normalized(docOf(columns(column('a000000001', p('a')), column('b000000001', p('b')))), emptied)).toEqual(['']);
  });
});

describe('dropBeside', () => {
  /** Moves the block at index `from` beside the block at index `to` of a document of paragraphs. */
  function moveBeside(doc: PMNode, fromPos: number, targetPos: number, side: 'left' | 'right') {
    const state = EditorState.create({ doc });
    const node = doc.nodeAt(fromPos)!;
    const slice = new Slice(doc.slice(fromPos, fromPos + node.nodeSize).content, 0, 0);
    return dropBeside(state, slice, { from: fromPos, to: fromPos + node.nodeSize, move: true }, targetPos, side);
  }

  it('makes a group with the target on the left and the dragged block on the right, ids kept', () => {
    const doc = docOf(p('target', 'target0001'), p('dragged', 'dragged001'), p('end'));
    const tr = moveBeside(doc, doc.child(0).nodeSize, 0, 'right')!;
    expect(shape(tr.doc)).toEqual([{ columnList: [{ column: ['target'] }, { column: ['dragged'] }] }, 'end']);
    expect(tr.doc.firstChild?.lastChild?.firstChild?.attrs.id).toBe('dragged001');
  });

  it('adds a column to an existing group and refuses a drop onto the dragged block itself', () => {
    const doc = docOf(columns(column('a000000001', p('a')), column('b000000001', p('b'))), p('new'));
    const tr = moveBeside(doc, doc.child(0).nodeSize, 0, 'left')!;
    expect(shape(tr.doc)).toEqual([{ columnList: [{ column: ['new'] }, { column: ['a'] }, { column: ['b'] }] }]);
    const inColumn = moveBeside(doc, doc.child(0).nodeSize, 2, 'right')!;
    expect(shape(inColumn.doc)).toEqual([{ columnList: [{ column: ['a'] }, { column: ['new'] }, { column: ['b'] }] }]);
    expect(moveBeside(doc, 0, 0, 'right')).toBeNull();
  });

  it('gives a copied block fresh ids and flattens dragged columns', () => {
    const doc = docOf(p('target', 'target0001'), columns(column('a000000001', p('a', 'pa00000001')), column('b000000001', p('b'))));
    const state = EditorState.create({ doc });
    const group = doc.child(1);
    const tr = dropBeside(state, new Slice(doc.slice(doc.child(0).nodeSize, doc.content.size).content, 0, 0), { from: 0, to: 0, move: false }, 0, 'left')!;
    expect(shape(tr.doc)[0]).toEqual({ columnList: [{ column: ['a', 'b'] }, { column: ['target'] }] });
    expect(tr.doc.firstChild?.firstChild?.firstChild?.attrs.id).toBeNull();
    expect(group.childCount).toBe(2);
  });
});
