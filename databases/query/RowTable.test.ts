import { describe, expect, it } from 'vitest';
import type { ViewRecord } from '../schema';
import { openStore } from '../store/testing';
import { aggregate } from './aggregate';
import { groupRows } from './groupRows';
import { queryView } from './queryView';
import { valuesOf } from './RowTable';
import { sortRows } from './sortRows';
import { TextRanks } from './TextRanks';

/** A database of tasks with a score, a formula over it, and one row per title given. */
function tasks(titles: readonly string[]) {
  const opened = openStore();
  const { store } = opened;
  const db = store.create({ parentId: null, inline: false, blankRows: 0 });
  const score = store.addProperty(db.id, { type: 'number', name: 'Score' });
  const double = store.addProperty(db.id, { type: 'formula', name: 'Double', config: { formula: { expression: 'prop("Score") * 2' } } });
  const ids = titles.map((title, i) => store.addRow(db.id, { title, values: { [score.id]: i } }));
  const record = () => store.database(db.id)!;
  const view = (patch: Partial<ViewRecord> = {}): ViewRecord => ({ ...record().views[0]!, ...patch });
  const query = (patch: Partial<ViewRecord> = {}, options = {}) => queryView(record(), view(patch), store.rows(db.id), store.computer(), options);
  const titlesOf = (rows: readonly { title: string }[]) => rows.map((r) => r.title);
  return { ...opened, db, score, double, ids, record, view, query, titlesOf };
}

describe('values kept for a query', () => {
  it('follow an edit that changes them, in filters, sorts and footers alike', () => {
    const t = tasks(['a', 'b', 'c']);
    const byDouble = { sorts: [{ propertyId: t.double.id, direction: 'desc' as const }] };
    const before = t.query(byDouble);
    expect(t.titlesOf(before.rows)).toEqual(['c', 'b', 'a']);
    expect(aggregate('sum', valuesOf(before.computer, before.rows, t.double)).display).toBe('6');
    t.store.setValue(t.ids[0]!, t.score.id, 10);
    const after = t.query({ ...byDouble, filter: { kind: 'group', id: 'root', op: 'and', items: [{ kind: 'rule', id: 'r', propertyId: t.double.id, operator: 'gt', value: 3 }] } });
    expect(t.titlesOf(after.rows)).toEqual(['a', 'c']);
    expect(aggregate('sum', valuesOf(after.computer, after.rows, t.double)).display).toBe('24');
  });

  it('give the same values as the computer for query rows, group rows and lists of rows of its own', () => {
    const t = tasks(['a', 'b', 'c', 'd']);
    const result = t.query({ sorts: [{ propertyId: t.score.id, direction: 'desc' }] });
    const groups = groupRows(t.record(), result.rows, { propertyId: t.double.id, bucket: 4 }, result.computer);
    const direct = (rows: readonly { id: string }[]) => rows.map((r) => result.computer.value(t.store.row(r.id)!, t.double));
    for (const rows of [result.rows, ...groups.map((g) => g.rows), [...result.rows].reverse()]) {
      expect(valuesOf(result.computer, rows, t.double)).toEqual(direct(rows));
    }
    expect(groups.map((g) => [g.label, t.titlesOf(g.rows)])).toEqual([['0 to 4', ['b', 'a']], ['4 to 8', ['d', 'c']]]);
  });

  it('are read afresh once the computer has moved to the next day', () => {
    const t = tasks(['a']);
    const due = t.store.addProperty(t.db.id, { type: 'date', name: 'Due' });
    const left = t.store.addProperty(t.db.id, { type: 'formula', name: 'Left', config: { formula: { expression: 'dateBetween(prop("Due"), now(), "days")' } } });
    t.store.setValue(t.ids[0]!, due.id, { start: '2026-03-10' });
    const result = t.query();
    expect(valuesOf(result.computer, result.rows, left)).toEqual([5]);
    t.setClock(new Date(2026, 2, 5, 9, 0).getTime());
    // Any read tells the computer the day has changed.
    result.computer.value(result.rows[0]!, left);
    expect(valuesOf(result.computer, result.rows, left)).toEqual([4]);
  });
});

describe('text ranks kept between queries', () => {
  it('let texts the collator holds equal tie, so the next sort decides, as without ranks', () => {
    const t = tasks(['item 1', 'item 01', 'Item 2']);
    const sorts = [{ propertyId: 'title', direction: 'asc' as const }, { propertyId: t.score.id, direction: 'desc' as const }];
    const rows = t.store.rows(t.db.id);
    const expected = ['item 01', 'item 1', 'Item 2'];
    expect(t.titlesOf(sortRows(t.record(), rows, sorts, t.store.computer()))).toEqual(expected);
    expect(t.titlesOf(t.query({ sorts }, { ranks: new TextRanks() }).rows)).toEqual(expected);
  });

  it('keep the order right when other views rank new texts between two queries', () => {
    const t = tasks(['c', 'a', 'e']);
    const ranks = new TextRanks();
    const sorts = [{ propertyId: 'title', direction: 'asc' as const }];
    expect(t.titlesOf(t.query({ sorts }, { ranks, search: 'c' }).rows)).toEqual(['c']);
    ranks.add(['a', 'b', 'e']);
    expect(t.titlesOf(t.query({ sorts }, { ranks }).rows)).toEqual(['a', 'c', 'e']);
  });
});
