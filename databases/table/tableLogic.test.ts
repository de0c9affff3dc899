import { describe, expect, it } from 'vitest';
import { queryView } from '../query';
import { openStore } from '../store/testing';
import { reorderVisible, resizedWidth, shortCalculationLabel, tableColumns } from './columns';
import { moveCell } from './cellMoves';
import { footerCalculation } from './footer';
import { FIRST_ROWS, lineId, MORE_ROWS, tableLines } from './tableLines';
import { lineOffsets, visibleRange } from './virtualWindow';

function tasks(rows = 0) {
  const opened = openStore();
  const { store } = opened;
  const db = store.create({ parentId: null, inline: false, name: 'Tasks', blankRows: 0 });
  const tags = db.properties[1]!;
  const points = store.addProperty(db.id, { type: 'number', name: 'Points', viewId: db.views[0]!.id });
  for (let i = 0; i < rows; i++) store.addRow(db.id, { title: `Task ${i}`, values: { [points.id]: i } });
  const fresh = () => store.database(db.id)!;
  const view = () => fresh().views[0]!;
  return { ...opened, db, tags, points, fresh, view };
}

describe('columns', () => {
  it('puts the title first, then the shown properties that exist, with stored or default widths', () => {
    const { store, db, tags, points, fresh, view } = tasks();
    store.updateView(db.id, view().id, { visible: [points.id, 'gone', 'title', tags.id], widths: { [points.id]: 96 } });
    expect(tableColumns(fresh(), view()).map((c) => [c.property.name, c.width])).toEqual([
      ['Name', 280],
      ['Points', 96],
      ['Tags', 180],
    ]);
  });

  it.each([
    ['clamped at the narrow end', 100, -80, 64],
    ['clamped at the wide end', 700, 250, 800],
    ['moved within the limits', 180, 21.6, 201.6],
  ])('a resized width is %s', (_case, start, moved, width) => {
    expect(resizedWidth(start, moved)).toBe(width);
  });

  it.each([
    ['goes just before the target', ['a', 'b', 'c'], 'c', 'a', ['c', 'a', 'b']],
    ['moves forward too', ['a', 'b', 'c'], 'a', 'c', ['b', 'a', 'c']],
    ['is refused onto the title', ['a', 'b'], 'b', 'title', null],
    ['is refused for the title itself', ['a', 'b'], 'title', 'a', null],
    ['changing nothing is no move', ['a', 'b'], 'a', 'b', null],
    ['is refused onto a column not shown', ['a'], 'a', 'x', null],
  ])('a dropped column %s', (_case, visible, dragged, target, expected) => {
    expect(reorderVisible(visible, dragged, target, 'title')).toEqual(expected);
  });

  it.each([
    ['Count all', 'all'],
    ['Count unique values', 'unique values'],
    ['Percent empty', '% empty'],
    ['Sum', 'Sum'],
    ['Earliest date', 'Earliest date'],
  ])('the footer shortens %s to %s', (label, short) => {
    expect(shortCalculationLabel(label)).toBe(short);
  });
});

describe('body lines', () => {
  it('shows 50 of 120 rows, 70 more left, and every row once the limit grows by 100', () => {
    const rows = Array.from({ length: 120 }, (_, i) => ({ id: `r${i}` }));
    const first = tableLines({ rows: rows as never, groups: null }, new Set(), FIRST_ROWS);
    expect([first.lines.length, first.more]).toEqual([50, 70]);
    const all = tableLines({ rows: rows as never, groups: null }, new Set(), FIRST_ROWS + MORE_ROWS);
    expect([all.lines.length, all.more]).toEqual([120, 0]);
  });

  it('draws every grouped row, skipping hidden groups and the rows of collapsed ones', () => {
    const row = (id: string) => ({ id }) as never;
    const groups = [
      { key: 'a', label: 'A', hidden: false, rows: [row('1'), row('2')], subgroups: [
        { key: 'x', label: 'X', hidden: false, rows: [row('1')] },
        { key: 'y', label: 'Y', hidden: false, rows: [row('2')] },
      ] },
      { key: 'b', label: 'B', hidden: true, rows: [row('3')] },
      { key: 'c', label: 'C', hidden: false, rows: [row('4')] },
    ];
    const { lines, more } = tableLines({ rows: [], groups }, new Set(['a/y', 'c']), FIRST_ROWS);
    expect(more).toBe(0);
    expect(lines.map((l) => (l.kind === 'heading' ? `${l.key}${l.collapsed ? ' (closed)' : ''}` : `row ${l.row.id}`))).toEqual([
      'a', 'a/x', 'row 1', 'a/y (closed)', 'c (closed)',
    ]);
  });

  it('gives a row shown in two groups two different line keys', () => {
    const r = { id: '1' } as never;
    const groups = [
      { key: 'a', label: 'A', hidden: false, rows: [r] },
      { key: 'b', label: 'B', hidden: false, rows: [r] },
    ];
    const keys = tableLines({ rows: [r], groups }, new Set(), 0).lines.map(lineId);
    expect(new Set(keys).size).toBe(keys.length);
  });
});

describe('the virtual window', () => {
  const offsets = lineOffsets(Array.from({ length: 1000 }, (_, i) => (i % 10 === 0 ? 40 : 30)));

  it.each([
    ['the top', 0, 300, 0],
    ['a band in the middle', 15_000, 15_600, 200],
    ['a band with margin', 15_000, 15_600, 300],
  ])('draws the lines meeting %s and nothing more', (_case, top, bottom, margin) => {
    const range = visibleRange(offsets, top, bottom, margin);
    const total = offsets[1000]!;
    expect(offsets[range.start]!).toBeLessThanOrEqual(Math.max(0, top - margin));
    expect(offsets[range.end]!).toBeGreaterThanOrEqual(Math.min(total, bottom + margin));
    expect(offsets[range.start + 1]!).toBeGreaterThan(top - margin);
    expect(offsets[range.end - 1]!).toBeLessThan(bottom + margin);
    expect(range.before + (offsets[range.end]! - offsets[range.start]!) + range.after).toBe(total);
  });

  it.each([
    ['above the list', -900, -100],
    ['below the list', 1e7, 1e7 + 500],
  ])('draws only spacers for a band %s', (_case, top, bottom) => {
    const range = visibleRange(offsets, top, bottom, 50);
    expect(range.end - range.start).toBe(0);
    expect(range.before + range.after).toBe(offsets[1000]);
  });

  it('draws nothing for an empty list', () => {
    expect(visibleRange(lineOffsets([]), 0, 500, 100)).toEqual({ start: 0, end: 0, before: 0, after: 0 });
  });
});

describe('moving between cells', () => {
  it.each([
    ['down', { row: 1, col: 1 }, { key: 'ArrowDown' }, { row: 2, col: 1 }],
    ['up at the top stays', { row: 0, col: 1 }, { key: 'ArrowUp' }, { row: 0, col: 1 }],
    ['right at the end stays', { row: 0, col: 2 }, { key: 'ArrowRight' }, { row: 0, col: 2 }],
    ['tab to the right', { row: 0, col: 0 }, { key: 'Tab' }, { row: 0, col: 1 }],
    ['tab wraps to the next line', { row: 0, col: 2 }, { key: 'Tab' }, { row: 1, col: 0 }],
    ['shift+tab wraps back', { row: 1, col: 0 }, { key: 'Tab', shift: true }, { row: 0, col: 2 }],
    ['tab leaves from the last cell', { row: 3, col: 2 }, { key: 'Tab' }, null],
    ['mod+end goes to the last cell', { row: 0, col: 0 }, { key: 'End', mod: true }, { row: 3, col: 2 }],
    ['other keys move nothing', { row: 0, col: 0 }, { key: 'a' }, null],
  ])('%s', (_case, at, key, expected) => {
    expect(moveCell(at, key, 4, 3)).toEqual(expected);
  });
});

describe('the footer', () => {
  it('covers every filtered row, also those not yet drawn', () => {
    const { store, db, points, fresh, view } = tasks(120);
    store.updateView(db.id, view().id, {
      calcs: { [points.id]: 'count_all', title: 'percent_empty' },
      filter: { kind: 'group', id: 'root', op: 'and', items: [{ kind: 'rule', id: 'r', propertyId: points.id, operator: 'gt', value: 9 }] },
    });
    const result = queryView(fresh(), view(), store.rows(db.id), store.computer());
    expect(tableLines(result, new Set(), FIRST_ROWS).lines).toHaveLength(50);
    expect(footerCalculation(view(), points, result.rows, result.computer)?.text).toBe('all 110');
    expect(footerCalculation(view(), fresh().properties[0]!, result.rows, result.computer)?.text).toBe('% empty 0%');
    expect(footerCalculation(view(), fresh().properties[1]!, result.rows, result.computer)).toBeNull();
  });
});
