import { describe, expect, it } from 'vitest';
import { FUNCTIONS } from './functionCatalog';
import { suggestCompletions } from './suggestCompletions';
import type { PropertyInfo } from './typeCheck';

const PROPS: readonly PropertyInfo[] = [
  { id: 'title', name: 'Name', type: 'text' },
  { id: 'p1', name: 'Price', type: 'number' },
  { id: 'p2', name: 'Unit price', type: 'number' },
  { id: 'p3', name: 'Say "hi"', type: 'text' },
];

const labels = (text: string, cursor = text.length) => suggestCompletions(text, cursor, PROPS).items.map((i) => i.label);

describe('suggestCompletions', () => {
  it('completes property names inside prop("…"), replacing up to and over the closing quote and parenthesis', () => {
    const text = 'prop( "pri") * 2';
    const r = suggestCompletions(text, 10, PROPS);
    expect([r.from, r.to]).toEqual([7, 12]);
    expect(r.items).toEqual([
      { kind: 'property', label: 'Price', insert: 'Price")', cursor: 7, detail: 'number' },
      { kind: 'property', label: 'Unit price', insert: 'Unit price")', cursor: 12, detail: 'number' },
    ]);
  });

  it('escapes quotes in the names it inserts', () => {
    expect(suggestCompletions('prop("say', 9, PROPS).items[0]?.insert).toBe('Say \\"hi\\"")');
    expect(suggestCompletions('sa', 2, PROPS).items[0]?.insert).toBe('prop("Say \\"hi\\"")');
  });

  it('orders properties starting with the word, functions, keywords, then other properties', () => {
    expect(labels('1 + pr')).toEqual(['Price', 'prop', 'Unit price']);
    expect(labels('i')).toEqual(['id', 'if', 'ifs', 'includes', 'index', 'Price', 'Unit price', 'Say "hi"']);
    expect(labels('no')).toEqual(['not', 'now', 'not']);
  });

  it('lists every property then every function for an empty word', () => {
    expect(labels('1 + ')).toEqual([...PROPS.map((p) => p.name), ...FUNCTIONS.map((f) => f.name)]);
  });

  it('offers only functions taking a receiver after a dot, with the cursor placed by what is left to type', () => {
    const r = suggestCompletions('prop("Tags").  len', 18, PROPS);
    expect([r.from, r.to]).toEqual([15, 18]);
    expect(r.items).toEqual([{ kind: 'function', label: 'length', insert: 'length()', cursor: 8, detail: FUNCTIONS.find((f) => f.name === 'length')?.description }]);
    const round = suggestCompletions('x.rou', 5, PROPS).items[0];
    expect(round?.cursor).toBe(6);
    expect(labels('x.')).not.toContain('now');
  });

  it('places the cursor after () for functions without arguments, else between', () => {
    const items = suggestCompletions('to', 2, PROPS).items;
    expect(items.map((i) => [i.insert, i.cursor])).toEqual([['toNumber()', 9], ['today()', 7]]);
  });

  it('takes the word from identifier characters only, not a leading digit', () => {
    const r = suggestCompletions('2ab', 3, PROPS);
    expect([r.from, r.to]).toEqual([1, 3]);
    expect(labels('2ab')).toEqual(['abs']);
  });

  // Each of these took seconds when the text before the cursor was searched from every position.
  it.each([
    ['one long word', 'a'.repeat(100_000), 100_000],
    ['a long word before an operator', 'a'.repeat(100_000) + '(', 100_001],
    ['long words between operators', 'abc('.repeat(25_000), 100_000],
    ['many open prop( calls', 'prop("'.repeat(20_000), 120_000],
    ['many spaces before a dot', 'x.' + ' '.repeat(100_000) + 'ro', 100_004],
    ['many quotes', '"'.repeat(100_000), 50_000],
  ])('answers at once for 100 000 characters: %s', (_label, text, cursor) => {
    const r = suggestCompletions(text, cursor, PROPS);
    expect(r.from).toBeLessThanOrEqual(cursor);
  });

  it('reads a partial name only right after prop( and a quote', () => {
    expect(suggestCompletions('"Pri', 4, PROPS).items[0]?.insert).toBe('prop("Price")');
    expect(suggestCompletions('xprop("Pri', 10, PROPS).items.map((i) => i.insert)).toEqual(['Price")', 'Unit price")']);
  });
});
