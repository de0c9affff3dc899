import { describe, expect, it } from 'vitest';
import type { FilterGroup, FilterNode, Grouping, ViewRecord } from '../schema';
import { openStore } from '../store/testing';
import { dateValue, type PropertyType } from '../values';
import { aggregate, calculationsFor } from './aggregate';
import { groupRows } from './groupRows';
import { countRules, matchesFilter } from './matchRule';
import { queryView } from './queryView';
import { sortRows } from './sortRows';
import { TextRanks } from './TextRanks';
import { IMPOSSIBLE, valueForGroup, valuesForNewRowIn } from './valueForGroup';

/** A database with one property per type used below and rows given as value records. */
function fixture(types: readonly PropertyType[]) {
  const opened = openStore();
  const { store } = opened;
  const db = store.create({ parentId: null, inline: false, blankRows: 0 });
  const ids: Record<string, string> = {};
  for (const type of types) ids[type] = store.addProperty(db.id, { type, name: type }).id;
  const add = (title: string, values: Record<string, unknown> = {}) =>
    store.addRow(db.id, { title, values: Object.fromEntries(Object.entries(values).map(([type, v]) => [ids[type]!, v])) });
  const record = () => store.database(db.id)!;
  const titles = (rows: readonly { title: string }[]) => rows.map((r) => r.title);
  const rule = (type: string, operator: string, value?: unknown): FilterNode => ({ kind: 'rule', id: 'r', propertyId: ids[type] ?? type, operator, value });
  const keep = (filter: FilterGroup | FilterNode) => {
    const tree: FilterGroup = filter.kind === 'group' ? filter : { kind: 'group', id: 'root', op: 'and', items: [filter] };
    return titles(store.rows(db.id).filter((row) => matchesFilter(record(), row, tree, { computer: store.computer(), me: 'ann' })));
  };
  return { ...opened, db, ids, add, record, titles, rule, keep };
}

describe('filter rules', () => {
  it('compare numbers, and pass rows when the rule cannot be read', () => {
    const f = fixture(['number']);
    f.add('five', { number: 5 });
    f.add('none');
    expect(f.keep(f.rule('number', 'neq', 5))).toEqual(['none']);
    expect(f.keep(f.rule('number', 'eq', '5'))).toEqual(['five']);
    expect(f.keep(f.rule('number', 'gt', 'abc'))).toEqual(['five', 'none']);
    expect(f.keep(f.rule('number', 'lt', ''))).toEqual(['five', 'none']);
    expect(f.keep(f.rule('gone', 'eq', 1))).toEqual(['five', 'none']);
    expect(f.keep(f.rule('number', 'is_empty'))).toEqual(['none']);
  });

  it('read options by stored id and status groups by group', () => {
    const f = fixture(['select', 'status']);
    const red = f.store.addOption(f.db.id, f.ids.select!, 'Red');
    const status = f.record().properties.find((p) => p.type === 'status')!;
    f.add('red', { select: red.id, status: status.options![2]!.id });
    f.add('plain');
    expect(f.keep(f.rule('select', 'is_not', [red.id]))).toEqual(['plain']);
    expect(f.keep(f.rule('select', 'is', [red.id]))).toEqual(['red']);
    expect(f.keep(f.rule('status', 'status_group_is', 'complete'))).toEqual(['red']);
  });

  it('let "me" stand for the viewing person in person rules', () => {
    const f = fixture(['person']);
    f.add('mine', { person: ['ann'] });
    f.add('theirs', { person: ['bob'] });
    expect(f.keep(f.rule('person', 'contains', ['me']))).toEqual(['mine']);
    expect(f.keep(f.rule('person', 'does_not_contain', ['me']))).toEqual(['theirs']);
  });

  it('match dates that overlap the day and compare starts and ends', () => {
    const f = fixture(['date']);
    f.add('span', { date: { start: '2026-03-03', end: '2026-03-05' } });
    f.add('later', { date: { start: '2026-03-20' } });
    f.add('undated');
    expect(f.keep(f.rule('date', 'is', { relative: 'today' }))).toEqual(['span']);
    expect(f.keep(f.rule('date', 'is_after', { relative: 'today' }))).toEqual(['later']);
    expect(f.keep(f.rule('date', 'is_before', { date: '2026-03-04' }))).toEqual(['span']);
    expect(f.keep(f.rule('date', 'is_within', 'next_month'))).toEqual(['span', 'later']);
    expect(f.keep(f.rule('date', 'is_within', 'past_week'))).toEqual(['span']);
    expect(f.keep(f.rule('date', 'is', { relative: 'someday' }))).toEqual(['span', 'later']);
  });

  it('join rules by "and" and "or" at any depth, empty groups passing', () => {
    const f = fixture(['text', 'checkbox']);
    f.add('apple', { text: 'Red fruit', checkbox: true });
    f.add('cherry', { text: 'red' });
    f.add('lime', { text: 'Green' });
    const or: FilterGroup = { kind: 'group', id: 'g', op: 'or', items: [f.rule('checkbox', 'is_checked'), f.rule('text', 'is', 'RED')] };
    const tree: FilterGroup = { kind: 'group', id: 'root', op: 'and', items: [f.rule('text', 'contains', 'red'), or, { kind: 'group', id: 'e', op: 'or', items: [] }] };
    expect(f.keep(tree)).toEqual(['apple', 'cherry']);
    expect(f.keep(f.rule('text', 'starts_with', ''))).toEqual(['apple', 'cherry', 'lime']);
    expect(countRules(tree)).toBe(3);
    expect(countRules(null)).toBe(0);
  });
});

describe('sorting', () => {
  it('puts rows without a value last in both directions and keeps ties in manual order', () => {
    const f = fixture(['number', 'text']);
    for (const [title, number] of [['a', 2], ['b', undefined], ['c', 1], ['d', 2]] as const) f.add(title, number === undefined ? {} : { number });
    const rows = f.store.rows(f.db.id);
    const by = (direction: 'asc' | 'desc') => f.titles(sortRows(f.record(), rows, [{ propertyId: f.ids.number!, direction }], f.store.computer()));
    expect(by('asc')).toEqual(['c', 'a', 'd', 'b']);
    expect(by('desc')).toEqual(['a', 'd', 'c', 'b']);
  });

  it('orders texts the same with kept ranks as with the collator, numbers inside texts by value', () => {
    const f = fixture([]);
    for (const title of ['item 10', 'Item 2', 'item 1', 'éclair', 'Zebra', 'apple', '']) f.add(title);
    const rows = f.store.rows(f.db.id);
    const sorts = [{ propertyId: 'title', direction: 'asc' as const }];
    const plain = f.titles(sortRows(f.record(), rows, sorts, f.store.computer()));
    expect(plain).toEqual(['apple', 'éclair', 'item 1', 'Item 2', 'item 10', 'Zebra', '']);
    const ranks = new TextRanks();
    ranks.add(['item 5', 'zzz']);
    expect(f.titles(sortRows(f.record(), rows, sorts, f.store.computer(), ranks))).toEqual(plain);
  });
});

describe('grouping', () => {
  const group = (f: ReturnType<typeof fixture>, grouping: Grouping) =>
    groupRows(f.record(), f.store.rows(f.db.id), grouping, f.store.computer()).map((g) => [g.label, f.titles(g.rows)]);

  it('puts a row with two tags in both groups and shows the no-value group only when needed', () => {
    const f = fixture(['multi_select']);
    const [a, b] = ['A', 'B'].map((name) => f.store.addOption(f.db.id, f.ids.multi_select!, name));
    f.add('both', { multi_select: [a!.id, b!.id] });
    f.add('one', { multi_select: [b!.id] });
    const grouping = { propertyId: f.ids.multi_select! };
    expect(group(f, grouping)).toEqual([['A', ['both']], ['B', ['both', 'one']]]);
    expect(group(f, { ...grouping, order: ['__none__'] })).toEqual([['No multi_select', []], ['A', ['both']], ['B', ['both', 'one']]]);
    f.add('bare');
    expect(group(f, grouping)[0]).toEqual(['No multi_select', ['bare']]);
    expect(group(f, { ...grouping, order: [b!.id], hideEmptyGroups: true })).toEqual([['B', ['both', 'one']], ['No multi_select', ['bare']], ['A', ['both']]]);
  });

  it('buckets numbers and orders number groups by value', () => {
    const f = fixture(['number']);
    for (const n of [10, 0, 9, 100]) f.add(String(n), { number: n });
    expect(group(f, { propertyId: f.ids.number!, bucket: 10 })).toEqual([['0 to 10', ['0', '9']], ['10 to 20', ['10']], ['100 to 110', ['100']]]);
    expect(group(f, { propertyId: f.ids.number!, sort: 'desc' }).map(([label]) => label)).toEqual(['100', '10', '9', '0']);
  });

  it('orders relative date groups from the past to the future', () => {
    const f = fixture(['date']);
    for (const [title, start] of [['later', '2026-06-01'], ['older', '2025-01-01'], ['today', '2026-03-04'], ['last week', '2026-03-01'], ['tomorrow', '2026-03-05']]) {
      f.add(title!, { date: { start } });
    }
    expect(group(f, { propertyId: f.ids.date!, granularity: 'relative' }).map(([label]) => label)).toEqual([
      'Older', 'Previous 7 days', 'Today', 'Tomorrow', 'Later',
    ]);
  });

  it('orders text groups by label whatever their keys look like', () => {
    const f = fixture(['text']);
    for (const text of ['n10', 'n9', 'beta', 'Alpha']) f.add(text, { text });
    expect(group(f, { propertyId: f.ids.text! }).map(([label]) => label)).toEqual(['Alpha', 'beta', 'n9', 'n10']);
  });
});

describe('moving rows between groups', () => {
  it.each([
    ['text', 'text', 'x', 'tAlpha', 'tBeta', 'Beta'],
    ['text into no value', 'text', 'x', 'tAlpha', '__none__', undefined],
    ['checkbox', 'checkbox', true, 'true', 'false', false],
    ['multi-select swaps the source for the target', 'multi_select', ['a', 'b'], 'a', 'c', ['b', 'c']],
    ['a date into a day keeps its time and reminder', 'date', { start: '2026-03-01T09:30', end: '2026-03-02', reminder: 'at_time' }, '2026-03-01', '2026-03-07', { start: '2026-03-07T09:30', end: null, reminder: 'at_time' }],
    ['a date into a month group', 'date', { start: '2026-03-01' }, 'm2026-03', 'm2026-04', IMPOSSIBLE],
    ['a number', 'number', 3, 'n3', 'n4', IMPOSSIBLE],
  ] as const)('%s', (_case, type, current, from, to, expected) => {
    expect(valueForGroup({ id: 'p', name: 'P', type: type as PropertyType, order: 'a1' }, current, from, to)).toEqual(expected);
  });
});

describe('rows created inside a group', () => {
  it('take the group’s and sub-group’s values, nothing for the no-value group or a month', () => {
    const select = { id: 's', name: 'S', type: 'select' as const, order: 'a1' };
    const text = { id: 't', name: 'T', type: 'text' as const, order: 'a2' };
    const date = { id: 'd', name: 'D', type: 'date' as const, order: 'a3' };
    expect(valuesForNewRowIn([{ property: select, key: 'opt1' }, { property: text, key: 'tHello' }])).toEqual({ s: 'opt1', t: 'Hello' });
    expect(valuesForNewRowIn([{ property: select, key: '__none__' }, { property: date, key: 'm2026-03' }])).toEqual({});
  });
});

describe('calculations', () => {
  const march = (day: number) => dateValue(new Date(2026, 2, day).getTime());
  it.each([
    ['percent_checked', [true, false, null], '33.3%'],
    ['percent_empty', [null, 'a'], '50%'],
    ['date_range', [march(1), march(3)], '2 days'],
    ['date_range', [march(1), march(2)], '1 day'],
    ['earliest', [march(3), march(1)], 'March 1, 2026'],
    ['sum', ['a', null], '0'],
    ['average', [], ''],
    ['median', [4, 1, [3, 2]], '2.5'],
    ['count_values', [['a', 'b'], null, 0], '3'],
    ['count_unique', [['a', 'b'], 'a', ''], '2'],
    ['sum', [1234.5, 1], '1,235.5'],
  ] as const)('%s of %j shows %s', (id, values, display) => {
    expect(aggregate(id, values as never).display).toBe(display);
  });

  it('offers calculations by type', () => {
    expect(calculationsFor('boolean')).toEqual(['count_all', 'checked', 'unchecked', 'percent_checked', 'percent_unchecked']);
    expect(calculationsFor('empty')).toEqual(['count_all']);
    expect(calculationsFor('date').slice(-3)).toEqual(['earliest', 'latest', 'date_range']);
  });
});

describe('the view query', () => {
  it('filters, searches, sorts, and groups with sub-groups', () => {
    const f = fixture(['select', 'checkbox', 'number']);
    const [hi, lo] = ['High', 'Low'].map((name) => f.store.addOption(f.db.id, f.ids.select!, name));
    f.add('Write docs', { select: hi!.id, number: 2 });
    f.add('Fix bug', { select: lo!.id, checkbox: true, number: 1 });
    f.add('Fix typo', { select: hi!.id, checkbox: true, number: 3 });
    f.add('Plan', { number: 4 });
    const view: ViewRecord = {
      ...f.record().views[0]!,
      type: 'board',
      filter: { kind: 'group', id: 'root', op: 'and', items: [f.rule('number', 'lte', 3)] },
      sorts: [{ propertyId: f.ids.number!, direction: 'desc' }],
      groupBy: { propertyId: f.ids.select! },
      subGroupBy: { propertyId: f.ids.checkbox! },
    };
    const result = queryView(f.record(), view, f.store.rows(f.db.id), f.store.computer(), { search: ' FIX ' });
    expect(f.titles(result.rows)).toEqual(['Fix typo', 'Fix bug']);
    expect(result.groups!.map((g) => [g.label, f.titles(g.rows), g.subgroups!.map((s) => [s.label, f.titles(s.rows)])])).toEqual([
      ['High', ['Fix typo'], [['Unchecked', []], ['Checked', ['Fix typo']]]],
      ['Low', ['Fix bug'], [['Unchecked', []], ['Checked', ['Fix bug']]]],
    ]);
    expect(queryView(f.record(), { ...view, type: 'calendar' }, f.store.rows(f.db.id), f.store.computer()).groups).toBeNull();
  });

  it('rolls up related rows through the computer', () => {
    const { store } = openStore();
    const items = store.create({ parentId: null, inline: false, blankRows: 0 });
    const orders = store.create({ parentId: null, inline: false, blankRows: 0 });
    const price = store.addProperty(items.id, { type: 'number', name: 'Price' });
    const tags = store.addProperty(items.id, { type: 'multi_select', name: 'Tags' });
    const [a, b] = ['a', 'b'].map((name) => store.addOption(items.id, tags.id, name));
    const rows = [
      store.addRow(items.id, { values: { [price.id]: 1, [tags.id]: [a!.id, b!.id] } }),
      store.addRow(items.id, { values: { [price.id]: 2, [tags.id]: [b!.id] } }),
      store.addRow(items.id),
    ];
    const rel = store.addProperty(orders.id, { type: 'relation', config: { relation: { databaseId: items.id, relatedPropertyId: null, limit: 'none' } } });
    const order = store.addRow(orders.id, { values: { [rel.id]: rows } });
    const rollup = (targetPropertyId: string, fn: string) => {
      const property = store.addProperty(orders.id, { type: 'rollup', config: { rollup: { relationPropertyId: rel.id, targetPropertyId, fn } } });
      return store.computer().value(store.row(order)!, property);
    };
    expect(rollup(price.id, 'sum')).toBe(3);
    expect(rollup(price.id, 'count_all')).toBe(3);
    expect(rollup(tags.id, 'show_unique')).toEqual(['a', 'b']);
    const broken = store.addProperty(orders.id, { type: 'rollup', config: { rollup: { relationPropertyId: 'gone', targetPropertyId: price.id, fn: 'sum' } } });
    expect(store.computer().error(store.row(order)!, broken)?.message).toBe('Choose a relation for this rollup');
  });
});
