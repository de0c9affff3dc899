import { describe, expect, it } from 'vitest';
import { normaliseLink } from '../values';
import { convertCell, dateOrRangeFromText, inferColumn, isLinkCell, type ColumnType } from './index';

describe('inferColumn', () => {
  it.each<[string, string[], ColumnType]>([
    ['no values', ['', '  '], { type: 'text' }],
    ['digits', ['1', '0'], { type: 'number', format: 'number' }],
    ['signed decimals', ['-1.5', '+2', ' 3 '], { type: 'number', format: 'number' }],
    ['grouped', ['1,234', '5'], { type: 'number', format: 'number_commas' }],
    ['bad grouping is not a number', ['1,23', '5'], { type: 'multi_select', options: ['1', '23', '5'] }],
    ['dollars beat commas', ['$1,234.50', '-$3'], { type: 'number', format: 'dollar' }],
    ['percent beats dollars', ['$5', '12 %'], { type: 'number', format: 'percent' }],
    ['euro', ['€ 5', '6'], { type: 'number', format: 'euro' }],
    ['pound', ['£5'], { type: 'number', format: 'pound' }],
    ['yen has no format of its own', ['¥5', '¥1,000'], { type: 'number', format: 'number_commas' }],
    ['checkbox with blanks', ['yes', '', 'no'], { type: 'checkbox' }],
    ['checkbox words', ['✓', 'unchecked', 'X', 'N'], { type: 'checkbox' }],
    ['no truthy word', ['no', 'false'], { type: 'text' }],
    ['digits and blanks are not a checkbox', ['1', '', '1'], { type: 'number', format: 'number' }],
    ['dates', ['2026-03-01', '3/4/26', 'March 1, 2026'], { type: 'date' }],
    ['date range', ['2026-03-01 → 2026-03-05', '2026-03-07->2026-03-08'], { type: 'date' }],
    ['short date text', ['1/2/3', '2026-03-01'], { type: 'text' }],
    ['day-first dates stay text', ['31/12/2026', '1/12/2026', '25/12/2026'], { type: 'text' }],
    ['links', ['https://a.example', 'HTTP://b.example/x'], { type: 'url' }],
    ['bare host is not a link', ['https://a.example', 'b.example'], { type: 'text' }],
    ['emails', ['ada@example.com', 'bo@example.org'], { type: 'email' }],
    ['multi-select', ['a, b', 'b, c'], { type: 'multi_select', options: ['a', 'b', 'c'] }],
    ['select', ['Red', 'Blue', 'Red'], { type: 'select', options: ['Red', 'Blue'] }],
    ['too few for a select', ['Red', 'Red'], { type: 'text' }],
    ['all distinct', ['a', 'b', 'c'], { type: 'text' }],
    ['select limit max(3, ceil(n/3))', ['a', 'b', 'c', 'd', 'a'], { type: 'text' }],
    ['long option', ['x'.repeat(41), 'x'.repeat(41), 'y'], { type: 'text' }],
  ])('%s', (_name, cells, type) => {
    expect(inferColumn(cells)).toEqual(type);
  });

  const times = (n: number, cells: string[]) => Array.from({ length: n }, () => cells).flat();
  it.each<[string, string[], ColumnType['type']]>([
    ['person names written "Last, First"', ['Smith, John', 'Doe, Jane', 'Smith, Anna', 'Brown, John', 'Kim, Wei', 'Rossi, Ana'], 'text'],
    ['person names, repeated', times(20, ['Smith, John', 'Doe, Jane', 'Smith, Anna', 'Brown, John']), 'select'],
    ['places written "City, Country"', times(5, ['Lisbon, Portugal', 'Porto, Portugal', 'Osaka, Japan', 'Kyoto, Japan']), 'select'],
    ['free notes with commas', times(10, ['Called the client, no answer yet.', 'Sent the quote, they will decide next week', 'Met at the fair, wants a demo']), 'text'],
    ['notes over several lines', times(10, ['first, then\nsecond', 'a, b']), 'select'],
    ['tags in pairs that mix', times(3, ['red, green', 'green, blue', 'blue, red', 'red, blue']), 'multi_select'],
    ['codes of high cardinality', Array.from({ length: 30_000 }, (_, i) => `SKU-${String(i % 10_000).padStart(5, '0')}`), 'text'],
    ['a select of 200 options', Array.from({ length: 600 }, (_, i) => `Option ${i % 200}`), 'select'],
    ['a select of 201 options', Array.from({ length: 603 }, (_, i) => `Option ${i % 201}`), 'text'],
  ])('%s', (_name, cells, type) => {
    expect(inferColumn(cells).type).toBe(type);
  });

  it('reads a number column whose first cells are numbers and a late cell is not as text', () => {
    expect(inferColumn([...Array.from({ length: 5000 }, (_, i) => String(i)), 'n/a']).type).toBe('text');
  });

  it('accepts exactly the links the URL parser accepts, on its fast path and off it', () => {
    const links = [
      'https://a.example', 'HTTP://b.example/x?y=1#z', 'https://a-.example', 'https://1.2.3.999', 'https://1.2.3.4/x',
      'https://0x1f', 'https://xn--zz.example', 'https://xn--nxasmq6b.example', 'https://host:99999', 'https://host:8080/p',
      'https://exa mple.com', 'https://a..b', 'https://a.b/%zz', 'https://a.b/\\x', 'https://', 'http://a.b/[x]{y}|',
    ];
    for (const link of links) expect(isLinkCell(link), link).toBe(normaliseLink(link) !== undefined);
  });

  it('keeps multi-select options within max(8, half the parts)', () => {
    const nine = ['a, b, c', 'd, e, f', 'g, h, i'];
    expect(inferColumn(nine).type).toBe('text');
    expect(inferColumn([...nine, ...nine]).type).toBe('multi_select');
  });
});

describe('dateOrRangeFromText', () => {
  it.each([
    ['2026-03-01 → 2026-03-05', { start: '2026-03-01', end: '2026-03-05' }],
    ['2026-03-01->3/7/2026 -> 2026-04-01', { start: '2026-03-01', end: '2026-03-07' }],
    ['2026-03-01 → later', { start: '2026-03-01' }],
    ['later → 2026-03-01', undefined],
  ])('%j', (text, record) => {
    expect(dateOrRangeFromText(text)).toEqual(record);
  });
});

describe('convertCell', () => {
  const ids = new Map<string, string>();
  const optionId = (name: string) => {
    if (!ids.has(name)) ids.set(name, `id-${name}`);
    return ids.get(name) ?? '';
  };
  it.each<[ColumnType, string, unknown]>([
    [{ type: 'number', format: 'dollar' }, ' $1,234.50 ', 1234.5],
    [{ type: 'number', format: 'percent' }, '12.5 %', 0.125],
    [{ type: 'number', format: 'percent' }, '12', 12],
    [{ type: 'number', format: 'number' }, '%', undefined],
    [{ type: 'number', format: 'number' }, 'n/a', undefined],
    [{ type: 'number', format: 'number' }, '   ', undefined],
    [{ type: 'checkbox' }, 'Yes', true],
    [{ type: 'checkbox' }, 'no', undefined],
    [{ type: 'date' }, '2026-03-01 10:30', { start: '2026-03-01T10:30' }],
    [{ type: 'date' }, 'whenever', undefined],
    [{ type: 'select', options: ['Red'] }, ' Red ', 'id-Red'],
    [{ type: 'multi_select', options: ['a', 'b'] }, 'a, ,b,', ['id-a', 'id-b']],
    [{ type: 'multi_select', options: [] }, ' , ', undefined],
    [{ type: 'text' }, '  two\nlines  ', 'two\nlines'],
    [{ type: 'url' }, ' https://a.example ', 'https://a.example'],
  ])('%j: %j', (column, text, value) => {
    expect(convertCell(column, text, optionId)).toEqual(value);
  });
});
