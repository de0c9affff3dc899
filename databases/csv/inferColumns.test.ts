import { describe, expect, it } from 'vitest';
import { seededRandom, type SeededRandom } from '../../tests/helpers';
import { isEmail, isTruthyWord, normaliseLink } from '../values';
import { isSpaceCode } from './cellShapes';
import { cellConverter, dateOrRangeFromText, inferColumns, isLinkCell, numberShape, type ColumnType } from './index';

const inferColumn = (cells: readonly string[]) => inferColumns(cells.map((c) => [c]), 1)[0] as ColumnType;

// The rules read plainly, one whole pass over the column per rule: the reference the
// single-pass inference must agree with.
const NUMBER_PATTERN = /^[-+]?[$€£¥₹₩]?\s?[-+]?(\d{1,3}(,\d{3})+|\d+)(\.\d+)?\s?%?$/;
const SENTENCE = /[\n\r]|(?:\S+\s+){4}\S|[.!?]$/;
function byTheRules(cells: readonly string[]): ColumnType {
  const v = cells.map((c) => c.trim()).filter((c) => c !== '');
  const any = (test: (c: string) => boolean) => v.some(test);
  if (v.length === 0) return { type: 'text' };
  if (v.every((c) => NUMBER_PATTERN.test(c))) {
    const format = any((c) => c.endsWith('%')) ? 'percent' : any((c) => c.includes('$')) ? 'dollar'
      : any((c) => c.includes('€')) ? 'euro' : any((c) => c.includes('£')) ? 'pound'
        : any((c) => /\d,\d{3}/.test(c)) ? 'number_commas' : 'number';
    return { type: 'number', format };
  }
  const falsy = ['false', 'no', 'n', '0', 'unchecked', ''];
  const word = (c: string) => isTruthyWord(c) || falsy.includes(c.trim().toLowerCase());
  if (cells.every(word) && cells.some(isTruthyWord) && !v.every((c) => /^\d+$/.test(c))) return { type: 'checkbox' };
  if (v.every((c) => c.length >= 6 && /\d/.test(c) && dateOrRangeFromText(c) !== undefined)) return { type: 'date' };
  if (v.every((c) => /^https?:\/\//i.test(c) && normaliseLink(c) !== undefined)) return { type: 'url' };
  if (v.every(isEmail)) return { type: 'email' };
  const split = (c: string) => c.split(/\s*,\s*/).filter((p) => p !== '');
  const parts = v.flatMap(split);
  const tags = [...new Set(parts)];
  const pairs = [...new Set(v.filter((c) => c.includes(',')))].map(split);
  const names = pairs.length >= 4 && pairs.every((p) => p.length === 2) && !pairs.some(([f]) => pairs.some((p) => p[1] === f));
  if (any((c) => c.includes(',')) && tags.length <= Math.max(8, parts.length / 2) && tags.length <= 200 && !names &&
    tags.every((p) => p.length <= 40 && !SENTENCE.test(p))) return { type: 'multi_select', options: tags };
  const distinct = [...new Set(v)];
  if (v.length >= 3 && distinct.length < v.length && distinct.length <= Math.min(200, Math.max(3, Math.ceil(v.length / 3))) &&
    distinct.every((c) => c.length <= 40)) return { type: 'select', options: distinct };
  return { type: 'text' };
}

const KINDS: readonly (readonly string[])[] = [
  ['1', '0', '42', '-1.5', '+2', '1,234', '007'],
  ['$1,234.50', '-$3', '€ 5', '£5', '¥1,000', '12 %', '5%'],
  ['yes', 'no', 'X', 'unchecked', '✓', 'N', ''],
  ['2026-03-01', '3/4/26', '2026-03-01 → 2026-03-05', '12/31/2026', '2026-04-02 10:30'],
  ['https://a.example', 'HTTP://b.example/x?y=1', 'https://xn--nxasmq6b.example', 'https://host:8080/p'],
  ['ada@example.com', 'bo@example.org', 'c.d@mail.example.net'],
  ['red', 'green, blue', 'red, amber', 'blue', 'slate, red, green'],
  ['Smith, John', 'Doe, Jane', 'Kim, Wei', 'Rossi, Ana', 'Brown, John'],
  ['Called the client, no answer yet.', 'Met at the fair, wants a demo', 'ok'],
  ['n/a', 'x7', 'b.example', '1/2/3', ' ', 'later', 'https://xn--zz.example'],
];

// A column mostly of one kind, sometimes long and with a few values of another kind at
// random places, so that the values a sample misses are the ones that decide.
function randomColumn(rand: SeededRandom, length: number): string[] {
  const main = KINDS[rand.below(KINDS.length)] as readonly string[];
  const distinct = rand.below(3) === 0 ? 400 : 0;
  const cells = Array.from({ length }, (_, i) => {
    const v = main[rand.below(main.length)] as string;
    return distinct && v !== '' ? `${v.replace(/\d+/, '')}${i % distinct}` : v;
  });
  for (let k = rand.below(3); k > 0; k--) {
    const other = KINDS[rand.below(KINDS.length)] as readonly string[];
    cells[rand.below(length)] = other[rand.below(other.length)] as string;
  }
  return cells;
}

describe('inferColumns', () => {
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

  // 5,000 values and the one that decides at row 4,999, which the sample of spread rows misses.
  const late = (cells: (i: number) => string, last: string) => [...Array.from({ length: 4999 }, (_, i) => cells(i)), last];
  it.each<[string, string[], ColumnType]>([
    ['a late text ends a number column', late(String, 'n/a'), { type: 'text' }],
    ['a late percent sign sets the format', late(String, '5%'), { type: 'number', format: 'percent' }],
    ['a late word ends a checkbox column', late((i) => (i % 2 ? 'yes' : 'no'), 'maybe'), { type: 'select', options: ['no', 'yes', 'maybe'] }],
    ['a late truthy word makes a checkbox column', late(() => 'no', 'yes'), { type: 'checkbox' }],
    ['a late text ends a date column', late((i) => `${2000 + (i % 300)}-03-01`, 'soon'), { type: 'text' }],
    ['a late bare host ends a url column', late((i) => `https://a.example/${i % 3}`, 'a.example'), { type: 'select', options: ['https://a.example/0', 'https://a.example/1', 'https://a.example/2', 'a.example'] }],
    ['a late name ends an email column', late((i) => `u${i % 2}@example.com`, 'nobody'), { type: 'select', options: ['u0@example.com', 'u1@example.com', 'nobody'] }],
    ['a late sentence ends a multi-select', late((i) => (i % 2 ? 'a, b' : 'b'), 'Then it rained, all day.'), { type: 'select', options: ['b', 'a, b', 'Then it rained, all day.'] }],
  ])('%s', (_name, cells, type) => {
    expect(inferColumn(cells)).toEqual(type);
  });

  it('reads each column of the records, from the given row, with missing cells as empty', () => {
    const records = [
      ['Name', 'Qty', 'Done', 'Code'],
      ['a', '1', 'yes', '3'],
      ['b', '2'],
      ...Array.from({ length: 200 }, (_, i) => [`r${i}`, String(i), i % 2 ? 'no' : '', i === 150 ? 'x' : String(i % 3)]),
    ];
    expect(inferColumns(records, 4, 1)).toEqual([
      { type: 'text' },
      { type: 'number', format: 'number' },
      { type: 'checkbox' },
      { type: 'select', options: ['3', '0', '1', '2', 'x'] },
    ]);
  });

  it('agrees with the rules read plainly on seeded random columns', () => {
    const rand = seededRandom(22);
    for (let round = 0; round < 60; round++) {
      const length = 1 + rand.below(rand.below(2) ? 40 : 700);
      const columns = Array.from({ length: 5 }, () => randomColumn(rand, length));
      const records = Array.from({ length }, (_, r) => columns.map((c) => c[r] as string));
      const types = inferColumns(records, 5);
      columns.forEach((cells, c) => expect(types[c], JSON.stringify(cells.slice(0, 12))).toEqual(byTheRules(cells)));
    }
  });

  it('accepts exactly the links the URL parser accepts, on its fast path and off it', () => {
    const links = [
      'https://a.example', 'HTTP://b.example/x?y=1#z', 'https://a-.example', 'https://1.2.3.999', 'https://1.2.3.4/x',
      'https://0x1f', 'https://xn--zz.example', 'https://a.XN--nxasmq6b', 'https://xn--nxasmq6b.example', 'https://host:99999',
      'https://host:8080/p', 'https://exa mple.com', 'https://a..b', 'https://a.b/%zz', 'https://a.b/\\x', 'https://',
      'http://a.b/[x]{y}|', 'https://a.b.', 'https://a.b/é', 'https://1a.b2', 'https://a.2b', 'httpss://a.b',
    ];
    for (const link of links) expect(isLinkCell(link), link).toBe(normaliseLink(link) !== undefined);
  });

  it('keeps multi-select options within max(8, half the parts)', () => {
    const nine = ['a, b, c', 'd, e, f', 'g, h, i'];
    expect(inferColumn(nine).type).toBe('text');
    expect(inferColumn([...nine, ...nine]).type).toBe('multi_select');
  });
});

describe('number cells', () => {
  it('match the number pattern exactly, on seeded random texts', () => {
    const rand = seededRandom(5);
    const pieces = ['1', '23', '456', '7890', ',', ',000', '.', '.5', '-', '+', '$', '€', '£', '¥', '₹', '₩', ' ', '\u00a0', '%', 'e', 'x'];
    for (let k = 0; k < 20_000; k++) {
      let text = '';
      for (let n = 1 + rand.below(6); n > 0; n--) text += pieces[rand.below(pieces.length)];
      expect(numberShape(text) >= 0, JSON.stringify(text)).toBe(NUMBER_PATTERN.test(text));
    }
  });

  it('see white space as regular expressions do', () => {
    for (let c = 0; c < 0x10000; c++) if (isSpaceCode(c) !== /\s/.test(String.fromCharCode(c))) expect.fail(`U+${c.toString(16)}`);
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

describe('cellConverter', () => {
  const optionId = (name: string) => `id-${name}`;
  it.each<[ColumnType, string, unknown]>([
    [{ type: 'number', format: 'dollar' }, ' $1,234.50 ', 1234.5],
    [{ type: 'number', format: 'percent' }, '12.5 %', 0.125],
    [{ type: 'number', format: 'percent' }, '12', 12],
    [{ type: 'number', format: 'number' }, '-$3', -3],
    [{ type: 'number', format: 'number' }, '1e3', 1000],
    [{ type: 'number', format: 'number' }, '+-5', undefined],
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
    expect(cellConverter(column, optionId)(text)).toEqual(value);
  });

  it('reads numbers as Number() reads them once the symbols are removed, on seeded random texts', () => {
    const rand = seededRandom(9);
    const read = cellConverter({ type: 'number', format: 'percent' }, optionId);
    const pieces = ['0', '1', '9', '12345678', '.', '-', '+', '$', ',', ' ', '%', 'e', '€'];
    for (let k = 0; k < 20_000; k++) {
      let text = '';
      for (let n = 1 + rand.below(8); n > 0; n--) text += pieces[rand.below(pieces.length)];
      const cleaned = text.trim().replace(/[$€£¥₹₩,%\s]/g, '');
      const n = cleaned === '' ? NaN : Number(cleaned);
      const expected = Number.isFinite(n) ? (text.trim().endsWith('%') ? n / 100 : n) : undefined;
      expect(read(text), JSON.stringify(text)).toBe(expected);
    }
  });

  it('asks for each option once and shares the list of a repeated cell', () => {
    const asked: string[] = [];
    const read = cellConverter({ type: 'multi_select', options: [] }, (name) => (asked.push(name), name.toUpperCase()));
    const first = read('a, b');
    expect(read(' a, b ')).toBe(first);
    expect(read('b')).toEqual(['B']);
    expect(asked).toEqual(['a', 'b']);
    expect(Object.isFrozen(first)).toBe(true);
  });
});
