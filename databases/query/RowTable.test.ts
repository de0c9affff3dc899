import { describe, expect, it } from 'vitest';
import type { FormulaComputer } from '../formulas';
import type { ViewRecord } from '../schema';
import { openStore, seededRandom } from '../store/testing';
import { compareText, compareValues, valueText, type ComputedValue, type PropertyRecord, type RowRecord } from '../values';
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

describe('values read off the row alone', () => {
  it('are kept across an edit elsewhere and read afresh when the row or the property changes', () => {
    const t = tasks(['a', 'b']);
    const due = t.store.addProperty(t.db.id, { type: 'date', name: 'Due' });
    const tag = t.store.addProperty(t.db.id, { type: 'select', name: 'Tag' });
    const red = t.store.addOption(t.db.id, tag.id, 'Red');
    t.store.setValue(t.ids[0]!, due.id, { start: '2026-03-10' });
    t.store.setValue(t.ids[1]!, tag.id, red.id);
    const read = (property: PropertyRecord) => {
      const current = t.record().properties.find((p) => p.id === property.id)!;
      return valuesOf(t.store.computer(), t.store.rows(t.db.id), current);
    };
    const before = read(due);
    t.workspace.createPage({ title: 'Elsewhere' });
    expect(read(due)[0]).toBe(before[0]);
    t.store.setValue(t.ids[0]!, due.id, { start: '2026-03-12' });
    expect(read(due)[0]).not.toBe(before[0]);
    expect(valueText(read(due)[0]!)).toBe('March 12, 2026');
    expect(read(tag)).toEqual([null, 'Red']);
    t.store.updateOption(t.db.id, tag.id, red.id, { name: 'Crimson' });
    expect(read(tag)).toEqual([null, 'Crimson']);
  });

  it('regroup by relative dates once the day has moved on', () => {
    const t = tasks(['a']);
    const due = t.store.addProperty(t.db.id, { type: 'date', name: 'Due' });
    t.store.setValue(t.ids[0]!, due.id, { start: '2026-03-04' });
    const labels = () => t.query({ type: 'board', groupBy: { propertyId: due.id, granularity: 'relative' } }).groups!.map((g) => g.label);
    expect(labels()).toEqual(['Today']);
    t.setClock(new Date(2026, 2, 5, 9, 0).getTime());
    t.workspace.createPage({ title: 'Elsewhere' });
    expect(labels()).toEqual(['Yesterday']);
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

describe('sorting by kept keys', () => {
  // Sorting as the rules state it: keys none or "" last in both directions, then compareValues,
  // then the text forms by the collator; ties keep the previous order.
  function reference(rows: readonly RowRecord[], sorts: readonly { property: PropertyRecord; sign: number }[], computer: FormulaComputer) {
    const key = (row: RowRecord, property: PropertyRecord): ComputedValue => {
      const v = computer.value(row, property);
      return v === '' ? null : v;
    };
    return rows
      .map((row, i) => ({ row, i, keys: sorts.map((s) => key(row, s.property)) }))
      .sort((a, b) => {
        for (let c = 0; c < sorts.length; c++) {
          const [x, y] = [a.keys[c]!, b.keys[c]!];
          if (x === null || y === null) {
            if (x !== y) return x === null ? 1 : -1;
            continue;
          }
          const d = compareValues(x, y) ?? compareText(valueText(x), valueText(y));
          if (d !== 0) return d * sorts[c]!.sign;
        }
        return a.i - b.i;
      })
      .map(({ row }) => row.title);
  }

  it('orders random rows as the rules do, with and without kept ranks', () => {
    const { store } = openStore();
    const db = store.create({ parentId: null, inline: false, blankRows: 0 });
    const add = (type: PropertyRecord['type'], name: string) => store.addProperty(db.id, { type, name });
    const [num, day, text] = [add('number', 'N'), add('date', 'D'), add('text', 'T')];
    // Numbers for some rows, texts for others: keys of mixed kinds.
    const mixed = store.addProperty(db.id, { type: 'formula', name: 'M', config: { formula: { expression: 'if(prop("N") > 1, prop("N"), prop("T"))' } } });
    const random = seededRandom(7);
    const pick = <T,>(list: readonly T[]): T => list[Math.floor(random() * list.length)]!;
    const numbers = [-2.5, -1, 0, 0.5, 1, 3, 1e15, 7, undefined];
    const texts = ['item 1', 'item 01', 'Item 1', 'b', 'B', 'éclair', 'eclair', '', 'a10', 'a9', undefined];
    for (let i = 0; i < 300; i++) {
      store.addRow(db.id, {
        title: `r${i}`,
        values: {
          [num.id]: pick(numbers),
          [text.id]: pick(texts),
          [day.id]: random() < 0.2 ? undefined : { start: `2026-0${1 + Math.floor(random() * 3)}-1${Math.floor(random() * 9)}${random() < 0.5 ? 'T09:30' : ''}` },
        },
      });
    }
    const record = store.database(db.id)!;
    const rows = store.rows(db.id);
    const computer = store.computer();
    const kinds = new Set(rows.map((r) => typeof computer.value(r, mixed)));
    expect([...kinds].sort()).toEqual(['number', 'object', 'string']);
    const ranks = new TextRanks();
    for (let run = 0; run < 30; run++) {
      const chosen = Array.from({ length: 1 + Math.floor(random() * 3) }, () => ({ property: pick([num, day, text, mixed]), sign: random() < 0.5 ? 1 : -1 }));
      const sorts = chosen.map(({ property, sign }) => ({ propertyId: property.id, direction: sign > 0 ? ('asc' as const) : ('desc' as const) }));
      const subset = rows.filter(() => random() < 0.7);
      const expected = reference(subset, chosen, computer);
      expect(sortRows(record, subset, sorts, computer, ranks).map((r) => r.title)).toEqual(expected);
      expect(sortRows(record, subset, sorts, computer).map((r) => r.title)).toEqual(expected);
    }
  });
});
