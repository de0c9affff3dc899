import { describe, expect, it, vi } from 'vitest';
import { NO_VALUE } from '../query';
import { openStore } from '../store/testing';
import { moveDroppedRow } from './moveDroppedRow';
import { readRowDrag } from './rowDrag';
import { clearCellWithUndo, deleteRowsWithUndo } from './rowEdits';

function board() {
  const opened = openStore();
  const { store } = opened;
  const db = store.create({ parentId: null, inline: false, blankRows: 0 });
  const select = store.addProperty(db.id, { type: 'select', name: 'Stage' });
  const todo = store.addOption(db.id, select.id, 'Todo');
  const done = store.addOption(db.id, select.id, 'Done');
  const date = store.addProperty(db.id, { type: 'date', name: 'Date' });
  const ids = ['A', 'B', 'C'].map((title) => store.addRow(db.id, { title, values: { [select.id]: todo.id } }));
  const toasts = { show: vi.fn(() => 1), dismiss: vi.fn() };
  const titles = () => store.rows(db.id).map((r) => r.title);
  return { ...opened, db, select, todo, done, date, ids, toasts, titles };
}

describe('moving a dropped row', () => {
  it('in a sorted view keeps the order but takes the option of the group it lands in', () => {
    const { store, select, done, ids, toasts, titles } = board();
    const moved = moveDroppedRow(store, toasts, { rowId: ids[2]!, fromGroup: store.row(ids[2]!)!.values[select.id] as string }, {
      groupProperty: select.id, groupKey: done.id, manual: false, beforeId: ids[0],
    });
    expect(moved).toBe(true);
    expect(store.row(ids[2]!)!.values[select.id]).toBe(done.id);
    expect(titles()).toEqual(['A', 'B', 'C']);
    expect(toasts.show).not.toHaveBeenCalled();
  });

  it('in manual order puts the row before or after its neighbour, never relative to itself', () => {
    const { store, ids, toasts, titles } = board();
    moveDroppedRow(store, toasts, { rowId: ids[2]! }, { manual: true, beforeId: ids[0] });
    expect(titles()).toEqual(['C', 'A', 'B']);
    moveDroppedRow(store, toasts, { rowId: ids[2]! }, { manual: true, afterId: ids[1] });
    expect(titles()).toEqual(['A', 'B', 'C']);
    const version = store.getVersion();
    moveDroppedRow(store, toasts, { rowId: ids[0]! }, { manual: true, beforeId: ids[0] });
    expect(store.getVersion()).toBe(version);
  });

  it('refuses a move from "No Date" to a month group with a toast, changing nothing', () => {
    const { store, date, select, done, ids, toasts, titles } = board();
    const version = store.getVersion();
    const moved = moveDroppedRow(store, toasts, { rowId: ids[0]!, fromGroup: NO_VALUE, fromSubGroup: 'x' }, {
      groupProperty: date.id, groupKey: '2026-03', subGroupProperty: select.id, subGroupKey: done.id, manual: true, beforeId: ids[2],
    });
    expect(moved).toBe(false);
    expect(toasts.show).toHaveBeenCalledWith("Rows can't be moved between Date groups");
    expect(store.getVersion()).toBe(version);
    expect(titles()).toEqual(['A', 'B', 'C']);
  });

  it('sets a day group and clears the option when dropped in the no-value group', () => {
    const { store, date, select, ids, toasts } = board();
    moveDroppedRow(store, toasts, { rowId: ids[0]!, fromSubGroup: store.row(ids[0]!)!.values[select.id] as string }, {
      groupProperty: date.id, groupKey: '2026-03-09', subGroupProperty: select.id, subGroupKey: NO_VALUE, manual: false,
    });
    expect(store.row(ids[0]!)!.values).toMatchObject({ [date.id]: { start: '2026-03-09', end: null } });
    expect(store.row(ids[0]!)!.values[select.id]).toBeUndefined();
  });

  it('ignores a row that is gone', () => {
    const { store, ids, toasts } = board();
    store.deleteRows([ids[0]!]);
    expect(moveDroppedRow(store, toasts, { rowId: ids[0]! }, { manual: true, beforeId: ids[1] })).toBe(false);
  });
});

describe('reading a row drag', () => {
  const data = (text: string) => ({ getData: () => text }) as unknown as DataTransfer;
  it.each([
    ['a full payload', '{"rowId":"r","fromGroup":"g","fromSubGroup":"s"}', { rowId: 'r', fromGroup: 'g', fromSubGroup: 's' }],
    ['stray fields dropped', '{"rowId":"r","fromGroup":5}', { rowId: 'r', fromGroup: undefined, fromSubGroup: undefined }],
    ['no row id', '{"fromGroup":"g"}', null],
    ['not JSON', '{rowId', null],
    ['JSON that is no object', '"r"', null],
    ['nothing', '', null],
  ])('%s', (_case, text, expected) => {
    expect(readRowDrag(data(text))).toEqual(expected);
  });
});

describe('clearing a cell', () => {
  it('does nothing on a formula, clears a number and brings it back with Undo', () => {
    const { store, db, ids, toasts } = board();
    const number = store.addProperty(db.id, { type: 'number', name: 'Points' });
    const formula = store.addProperty(db.id, { type: 'formula', name: 'Twice', config: { formula: { expression: 'prop("Points") * 2' } } });
    store.setValue(ids[0]!, number.id, 4);
    expect(clearCellWithUndo(store, toasts, store.row(ids[0]!)!, formula)).toBeNull();
    const undo = clearCellWithUndo(store, toasts, store.row(ids[0]!)!, number)!;
    expect(store.row(ids[0]!)!.values[number.id]).toBeUndefined();
    expect(toasts.show).toHaveBeenCalledWith('Points cleared', 6000, expect.objectContaining({ label: 'Undo' }));
    undo();
    undo();
    expect(store.row(ids[0]!)!.values[number.id]).toBe(4);
  });

  it('brings back relation links and their mirrors', () => {
    const { store, db, ids, toasts } = board();
    const other = store.create({ parentId: null, inline: false, name: 'People', blankRows: 0 });
    const person = store.addRow(other.id, { title: 'Ada' });
    const relation = store.addProperty(db.id, {
      type: 'relation', name: 'Owner', twoWay: true, config: { relation: { databaseId: other.id, relatedPropertyId: null, limit: 'none' } },
    });
    const mirror = store.database(other.id)!.properties.find((p) => p.type === 'relation')!;
    store.setValue(ids[0]!, relation.id, [person]);
    expect(store.row(person)!.values[mirror.id]).toEqual([ids[0]]);
    const undo = clearCellWithUndo(store, toasts, store.row(ids[0]!)!, relation)!;
    expect(store.row(person)!.values[mirror.id]).toBeUndefined();
    undo();
    expect(store.row(ids[0]!)!.values[relation.id]).toEqual([person]);
    expect(store.row(person)!.values[mirror.id]).toEqual([ids[0]]);
  });
});

describe('deleting rows', () => {
  it.each([
    [1, 'Page deleted'],
    [2, '2 pages deleted'],
  ])('%i row(s): "%s" for 6 s with Undo, which restores them', (count, message) => {
    const { store, db, ids, toasts } = board();
    const undo = deleteRowsWithUndo(store, toasts, ids.slice(0, count))!;
    expect(store.rows(db.id)).toHaveLength(3 - count);
    expect(toasts.show).toHaveBeenCalledWith(message, 6000, expect.objectContaining({ label: 'Undo' }));
    undo();
    expect(store.rows(db.id)).toHaveLength(3);
  });
});
