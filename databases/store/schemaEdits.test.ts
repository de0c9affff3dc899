import { describe, expect, it } from 'vitest';
import type { PropertyType } from '../values';
import { openStore } from './testing';

function withValue(type: PropertyType, config: Record<string, unknown> = {}) {
  const opened = openStore();
  const db = opened.store.create({ parentId: null, inline: false, blankRows: 0 });
  const property = opened.store.addProperty(opened.store.database(db.id)!.id, { type, name: 'P', config });
  return { ...opened, db, property };
}

describe('changing a property type', () => {
  it.each([
    ['number → text', 'number', 3.5, 'text', '3.5'],
    ['text → number, currency text', 'text', '$1,234.50', 'number', 1234.5],
    ['text → number, no digits', 'text', 'abc', 'number', undefined],
    ['text → checkbox, truthy word', 'text', ' Yes ', 'checkbox', true],
    ['text → checkbox, other word', 'text', 'nope', 'checkbox', undefined],
    ['text → date', 'text', '2026-03-01', 'date', { start: '2026-03-01' }],
    ['checkbox → text', 'checkbox', true, 'text', 'true'],
    ['date with time → text → keeps the text form', 'date', { start: '2026-03-01T09:05' }, 'text', 'March 1, 2026 9:05 AM'],
    ['text → person', 'text', 'ann', 'person', undefined],
    ['text → relation', 'text', 'x', 'relation', undefined],
    ['text → formula stores nothing', 'text', 'x', 'formula', undefined],
  ] as [string, PropertyType, unknown, PropertyType, unknown][])('%s', (_case, from, stored, to, expected) => {
    const { store, db, property } = withValue(from);
    const row = store.addRow(db.id, { values: { [property.id]: stored } });
    store.changeType(db.id, property.id, to);
    expect(store.row(row)!.values[property.id]).toEqual(expected);
    expect(store.database(db.id)!.properties.find((p) => p.id === property.id)!.type).toBe(to);
  });

  it('turns text lists into options made once, and keeps options between option types', () => {
    const { store, db, property } = withValue('text');
    const rows = ['a, b, a', ' b ', ''].map((text) => store.addRow(db.id, { values: { [property.id]: text } }));
    store.changeType(db.id, property.id, 'multi_select');
    const options = store.database(db.id)!.properties.find((p) => p.id === property.id)!.options!;
    expect(options.map((o) => [o.name, o.color])).toEqual([['a', 'gray'], ['b', 'brown']]);
    const [a, b] = options.map((o) => o.id);
    expect(rows.map((id) => store.row(id)!.values[property.id])).toEqual([[a, b], [b], undefined]);
    store.changeType(db.id, property.id, 'select');
    expect(store.database(db.id)!.properties.find((p) => p.id === property.id)!.options).toEqual(options);
    expect(rows.map((id) => store.row(id)!.values[property.id])).toEqual([a, b, undefined]);
    store.changeType(db.id, property.id, 'status');
    const status = store.database(db.id)!.properties.find((p) => p.id === property.id)!;
    expect(status.statusGroups!.map((g) => g.optionIds)).toEqual([[a, b], [], []]);
  });

  it('drops the property from calculations and filters, and the undo brings back record, views and values', () => {
    const { store, db, property, workspace } = withValue('text');
    const view = store.database(db.id)!.views[0]!;
    const filter = {
      kind: 'group' as const, id: 'root', op: 'and' as const,
      items: [{ kind: 'group' as const, id: 'g', op: 'or' as const, items: [{ kind: 'rule' as const, id: 'r', propertyId: property.id, operator: 'is', value: 'x' }] }],
    };
    store.updateView(db.id, view.id, { calcs: { [property.id]: 'count_all' }, filter });
    const row = store.addRow(db.id, { values: { [property.id]: '12 pcs' } });
    const edited = store.row(row)!.updatedAt;
    const undo = store.changeType(db.id, property.id, 'number');
    expect(store.view(db.id, view.id)).toMatchObject({ calcs: { [property.id]: 'none' }, filter: { items: [{ items: [] }] } });
    expect(store.row(row)!.values[property.id]).toBe(12);
    undo();
    expect(store.database(db.id)!.properties.find((p) => p.id === property.id)).toEqual(property);
    expect(store.view(db.id, view.id)).toMatchObject({ calcs: { [property.id]: 'count_all' }, filter });
    expect(store.row(row)!.values[property.id]).toBe('12 pcs');
    expect(workspace.getPage(row)!.updatedAt).toBe(edited);
  });
});

describe('deleting', () => {
  it('leaves a board without its grouping, and the undo restores property, views and values', () => {
    const { store } = openStore();
    const db = store.create({ parentId: null, inline: false, view: 'board' });
    const status = db.properties.find((p) => p.type === 'status')!;
    const board = db.views[0]!;
    store.updateView(db.id, board.id, { sorts: [{ propertyId: status.id, direction: 'asc' }] });
    const undo = store.deleteProperty(db.id, status.id);
    expect(store.view(db.id, board.id)).toMatchObject({ groupBy: null, sorts: [] });
    expect(store.rows(db.id)[0]!.values[status.id]).toBe(status.options![0]!.id);
    undo();
    expect(store.view(db.id, board.id)).toMatchObject({ groupBy: { propertyId: status.id }, sorts: [{ propertyId: status.id }] });
    expect(store.database(db.id)!.properties).toContainEqual(status);
  });

  it('takes a deleted option out of every row, and the undo puts it back', () => {
    const { store, db, property } = withValue('multi_select');
    const a = store.addOption(db.id, property.id, 'A');
    const b = store.addOption(db.id, property.id, ' b ');
    expect(store.addOption(db.id, property.id, 'a')).toBe(a);
    expect(b).toMatchObject({ name: 'b', color: 'brown' });
    const both = store.addRow(db.id, { values: { [property.id]: [a.id, b.id] } });
    const only = store.addRow(db.id, { values: { [property.id]: [a.id] } });
    const undo = store.deleteOption(db.id, property.id, a.id);
    expect([both, only].map((id) => store.row(id)!.values[property.id])).toEqual([[b.id], undefined]);
    undo();
    expect([both, only].map((id) => store.row(id)!.values[property.id])).toEqual([[a.id, b.id], [a.id]]);
    expect(store.database(db.id)!.properties.find((p) => p.id === property.id)!.options).toEqual([a, b]);
  });

  it('moves rows to Trash and the undo restores only those', () => {
    const { store } = openStore();
    const db = store.create({ parentId: null, inline: false });
    const [a, b] = store.rows(db.id);
    const undo = store.deleteRows([a!.id]);
    expect(store.rows(db.id).map((r) => r.id)).not.toContain(a!.id);
    expect(store.row(a!.id)).toBeUndefined();
    undo();
    expect(store.rows(db.id).map((r) => r.id).slice(0, 2)).toEqual([a!.id, b!.id]);
  });
});

describe('moving properties', () => {
  it('puts a property just before another, or last', () => {
    const { store } = openStore();
    const db = store.create({ parentId: null, inline: false, blankRows: 0 });
    const [, b] = ['A', 'B'].map((name) => store.addProperty(db.id, { type: 'text', name }));
    store.moveProperty(db.id, b!.id, db.properties[1]!.id);
    expect(store.database(db.id)!.properties.map((p) => p.name)).toEqual(['Name', 'B', 'Tags', 'A']);
    store.moveProperty(db.id, b!.id);
    expect(store.database(db.id)!.properties.map((p) => p.name)).toEqual(['Name', 'Tags', 'A', 'B']);
  });
});

describe('options of a status', () => {
  it('moves an option into another group and keeps each group in option order', () => {
    const { store } = openStore();
    const db = store.create({ parentId: null, inline: false, view: 'board', blankRows: 0 });
    const status = db.properties.find((p) => p.type === 'status')!;
    const [todo, doing, done] = status.options!.map((o) => o.id);
    const waiting = store.addOption(db.id, status.id, 'Waiting', { statusGroup: 'in_progress' });
    store.moveOption(db.id, status.id, done!, 0, 'todo');
    const moved = store.database(db.id)!.properties.find((p) => p.id === status.id)!;
    expect(moved.options!.map((o) => o.id)).toEqual([done, todo, doing, waiting.id]);
    expect(moved.statusGroups!.map((g) => g.optionIds)).toEqual([[done, todo], [doing, waiting.id], []]);
  });
});

describe('views', () => {
  it('keeps the last view of a set, copies a view right after itself, and changes a layout keeping settings', () => {
    const { store } = openStore();
    const db = store.create({ parentId: null, inline: false, blankRows: 0 });
    const table = db.views[0]!;
    expect(store.deleteView(db.id, table.id)).toBe(false);
    const board = store.addView(db.id, 'main', 'board');
    const copy = store.duplicateView(db.id, board.id)!;
    store.addView(db.id, 'main', 'list', { afterId: table.id });
    expect(store.views(db.id).map((v) => v.name)).toEqual(['Table', 'List', 'Board', 'Board (copy)']);
    expect(copy.order > board.order).toBe(true);
    expect(board.groupBy).toEqual({ propertyId: db.properties[1]!.id, hidden: [], order: [], granularity: 'month', bucket: 10 });
    store.updateView(db.id, table.id, { sorts: [{ propertyId: 'title', direction: 'desc' }] });
    store.changeViewType(db.id, table.id, 'calendar');
    const calendar = store.view(db.id, table.id)!;
    const date = store.database(db.id)!.properties.find((p) => p.type === 'date')!;
    expect(calendar).toMatchObject({ name: 'Calendar', type: 'calendar', dateProperty: date.id, sorts: [{ propertyId: 'title' }] });
    // The calendar needed a date property; it was added for it.
    expect(date.name).toBe('Date');
    expect(store.views(db.id, `tmp:${table.id}`)).toEqual([]);
    store.moveView(db.id, copy.id, table.id);
    expect(store.views(db.id)[0]!.id).toBe(copy.id);
    // A view named by the user keeps its name when its layout changes.
    store.updateView(db.id, board.id, { name: 'Sprint' });
    store.changeViewType(db.id, board.id, 'gallery');
    expect(store.view(db.id, board.id)).toMatchObject({ name: 'Sprint', type: 'gallery', cardPreview: 'cover', groupBy: board.groupBy });
  });
});
