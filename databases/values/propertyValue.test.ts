import { describe, expect, it } from 'vitest';
import {
  dateValue, exportText, localInstant, optionById, optionByName, pageValue, personValue, propertyValue,
  statusGroupOf, uniqueIdText,
  type ComputedValue, type PropertyRecord, type PropertyType, type RowRecord, type ValueLookups, type ValueSource,
} from './index';

const options = [
  { id: 'o1', name: 'Red', color: 'red' },
  { id: 'o2', name: 'Blue', color: 'blue' },
];

const prop = (type: PropertyType, extra: Partial<PropertyRecord> = {}): PropertyRecord =>
  ({ id: type, name: type, type, order: 'a0', ...extra });

const row = (values: Record<string, unknown>): RowRecord => ({
  id: 'r1', databaseId: 'db', title: 'Plan', icon: null, cover: null,
  createdAt: localInstant(2026, 3, 1, 9, 5), updatedAt: localInstant(2026, 3, 2, 17, 45),
  createdBy: 'me', editedBy: null, values,
});

const lookups: ValueLookups = {
  person: (id) => (id === 'me' ? { id: 'me', name: 'You' } : undefined),
  row: (id) => (id === 'r2' ? { id: 'r2', title: 'Other' } : undefined),
};

describe('propertyValue', () => {
  it.each<[PropertyRecord, unknown, ComputedValue]>([
    [prop('title'), undefined, 'Plan'],
    [prop('text'), '', null],
    [prop('url'), 'https://x.example', 'https://x.example'],
    [prop('number'), NaN, null],
    [prop('number'), 0, 0],
    [prop('checkbox'), undefined, false],
    [prop('checkbox'), 'yes', false],
    [prop('select', { options }), 'o2', 'Blue'],
    [prop('status', { options }), 'gone', null],
    [prop('multi_select', { options }), ['o1', 'gone', 'o2'], ['Red', 'Blue']],
    [prop('multi_select', { options }), 'o1', ['Red']],
    [prop('multi_select', { options }), null, []],
    [prop('date'), { start: '2026-03-01T10:00', end: '2026-03-02' },
      dateValue(localInstant(2026, 3, 1, 10), localInstant(2026, 3, 2), true)],
    [prop('date'), { start: '2026-03-01', end: 'later' }, dateValue(localInstant(2026, 3, 1))],
    [prop('date'), { start: 'soon' }, null],
    [prop('date'), { start: '2026-03-01T10:00', end: null }, dateValue(localInstant(2026, 3, 1, 10), null, true)],
    [prop('date'), { start: '2026-03-01T10:00' }, dateValue(localInstant(2026, 3, 1, 10), null, true)],
    [prop('date'), { start: '2026-03-01' }, dateValue(localInstant(2026, 3, 1))],
    [prop('date'), '2026-03-01', null],
    [prop('files'), [{ src: 'local:abc', name: 'a.png' }, { src: 'https://x.example/b', name: 'b' }], ['a.png', 'b']],
    [prop('person'), ['me', 'p9'], [personValue('me', 'You'), personValue('p9', 'Unknown')]],
    [prop('created_by'), undefined, personValue('me', 'You')],
    [prop('last_edited_by'), undefined, null],
    [prop('created_time'), undefined, dateValue(localInstant(2026, 3, 1, 9, 5), null, true)],
    [prop('unique_id', { uniqueId: { prefix: ' TASK ' } }), 7, 'TASK-7'],
    [prop('unique_id', { uniqueId: { prefix: '' } }), 7, 7],
    [prop('unique_id', { uniqueId: { prefix: 'T' } }), '7', null],
    [prop('relation'), ['r2', 'trashed'], [pageValue('r2', 'Other')]],
    [prop('button'), undefined, null],
  ])('%j of %j', (property, v, expected) => {
    expect(propertyValue(row({ [property.id]: v }), property, lookups)).toEqual(expected);
  });
});

describe('exportText', () => {
  const source: ValueSource = { value: (r, p) => propertyValue(r, p, lookups) };
  const formulaOf = (v: ComputedValue): ValueSource => ({ value: () => v });

  it.each<[PropertyRecord, unknown, string]>([
    [prop('title'), undefined, 'Plan'],
    [prop('checkbox'), true, 'Yes'],
    [prop('checkbox'), undefined, 'No'],
    [prop('number', { number: { format: 'dollar' } }), 1234.5, '$1,234.50'],
    [prop('number'), 'x', ''],
    [prop('date'), { start: '2026-03-01T10:00', end: '2026-03-02' }, '2026-03-01 10:00 → 2026-03-02'],
    [prop('date'), { start: 'soon' }, ''],
    [prop('files'), [{ src: 'local:abc', name: 'a.png' }, { src: 'https://x.example/b', name: 'b' }],
      'a.png, https://x.example/b'],
    [prop('created_time'), undefined, '2026-03-01 09:05'],
    [prop('last_edited_time'), undefined, '2026-03-02 17:45'],
    [prop('multi_select', { options }), ['o1', 'o2'], 'Red, Blue'],
    [prop('person'), ['me'], 'You'],
    [prop('button'), undefined, ''],
  ])('%j of %j', (property, v, text) => {
    expect(exportText(source, row({ [property.id]: v }), property)).toBe(text);
  });

  it.each<[ComputedValue, string]>([
    [dateValue(localInstant(2026, 3, 1, 8, 0), null, true), '2026-03-01 08:00'],
    [dateValue(localInstant(2026, 3, 1, 8, 0), localInstant(2026, 3, 4)), '2026-03-01 → 2026-03-04'],
    [0.1 + 0.2, '0.3'],
    [[true, null, 'x'], 'true, , x'],
  ])('a formula of %j', (v, text) => {
    expect(exportText(formulaOf(v), row({}), prop('formula'))).toBe(text);
  });
});

describe('option lookups and unique-id text', () => {
  const status = prop('status', {
    options,
    statusGroups: [{ id: 'todo', name: 'To-do', color: 'gray', optionIds: ['o1'] }],
  });

  it('finds options by id, by trimmed case-insensitive name, and their status group', () => {
    expect(optionById(status, 'o2')?.name).toBe('Blue');
    expect(optionById(status, 7)).toBeUndefined();
    expect(optionByName(status, '  bLUE ')?.id).toBe('o2');
    expect(optionByName(prop('select'), 'Blue')).toBeUndefined();
    expect(statusGroupOf(status, 'o1')?.id).toBe('todo');
    expect(statusGroupOf(status, 'o2')).toBeUndefined();
  });

  it.each<[string | undefined, unknown, string]>([
    [' TASK ', 12, 'TASK-12'], ['   ', 12, '12'], [undefined, 12, '12'], ['T', '12', ''], ['T', null, ''],
  ])('prefix %j, value %j', (prefix, n, text) => {
    const property = prop('unique_id', prefix === undefined ? {} : { uniqueId: { prefix } });
    expect(uniqueIdText(property, n)).toBe(text);
  });
});
