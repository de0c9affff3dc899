import { describe, expect, it } from 'vitest';
import { dateValue, isList, pageValue, personValue, type ComputedValue } from '../values';
import { MAX_ITEMS, MAX_TEXT } from './builtinCall';
import { evaluateFormula, type EvaluationResult } from './evaluate';
import { FUNCTIONS } from './functionCatalog';
import { parseFormula } from './parse';

const NOW = new Date(2026, 2, 4, 10, 30).getTime();

const ROW: Record<string, ComputedValue> = {
  Big: Array.from({ length: MAX_ITEMS }, (_, i) => i),
  Huge: Array.from({ length: 2 * MAX_ITEMS }, (_, i) => i),
  Words: Array.from({ length: MAX_ITEMS }, (_, i) => `word ${i}`),
  Long: 'x'.repeat(MAX_TEXT),
  Pages: [pageValue('p1', 'One'), pageValue('p2', '')],
  Owner: personValue('u1', 'Ann'),
  Due: dateValue(NOW, NOW + 86_400_000, true),
  Blank: null,
};

function run(src: string): EvaluationResult {
  const parsed = parseFormula(src);
  if ('error' in parsed) throw new Error(`${src}: ${parsed.error.message}`);
  return evaluateFormula(parsed.ast, { rowId: 'row', now: NOW, lookup: (row, name) => (row === 'row' ? ROW[name] : { Done: true }[name]) });
}

const message = (src: string) => {
  const r = run(src);
  return 'error' in r ? r.error.message : r.value;
};

describe('limits on what one formula may build', () => {
  const x = (body: string) => `let(x, prop("Big"), ${body})`;
  it.each([
    [x('flat(map(x, x))'), 'List is too long'],
    [x('format(map(x, x))'), 'Result is too long'],
    [x('join(map(x, x), ",")'), 'Result is too long'],
    [x('"a" + map(x, x)'), 'Result is too long'],
    [x('toNumber(map(x, x))'), 'Result is too long'],
    [x('unique(map(x, x)).length()'), 'Formula takes too long to compute'],
    [x('sort(map(x, x)).length()'), 'Formula takes too long to compute'],
    [x('map(x, x) == map(x, x)'), 'Formula takes too long to compute'],
    [x('equal(map(x, x), map(x, x))'), 'Formula takes too long to compute'],
    [x('includes(map(x, x), x)'), 'Formula takes too long to compute'],
    [x('contains(map(x, x), x)'), 'Formula takes too long to compute'],
    [x('map(x, reverse(x)).length()'), 'Formula takes too long to compute'],
    [x('map(x, repeat("ab", 50000)).length()'), 'Formula takes too long to compute'],
    ['repeat("", pow(10, 400))', 'Result is too long'],
    ['repeat("a", pow(10, 400))', 'Result is too long'],
    ['prop("Huge").sort()', 'List is too long'],
    ['prop("Huge").map(current)', 'List is too long'],
    ['concat(prop("Big"), [1])', 'List is too long'],
    ['upper(prop("Long") + "x")', 'Result is too long'],
  ])('%s ends with "%s"', (src, expected) => {
    expect(message(src)).toBe(expected);
  });

  it.each([
    [x('flat([x]).length()'), MAX_ITEMS],
    [x('map(x, current * 2).sum()'), MAX_ITEMS * (MAX_ITEMS - 1)],
    [x('unique(x).length()'), MAX_ITEMS],
    [x('format(x).length()'), 58_888],
    [x('x.map(x.at(index)).length()'), MAX_ITEMS],
    ['prop("Words").sort().first()', 'word 0'],
    ['repeat("ab", 50000).length()', MAX_TEXT],
  ])('%s stays within the limits', (src, expected) => {
    expect(message(src)).toBe(expected);
  });
});

describe('the evaluator on hostile arguments', () => {
  const ARGUMENTS = [
    'pow(10, 400)', '-pow(10, 400)', 'sqrt(-1)', '0', '-1', '2.5', '1e21', '""', '"x"', '" "', '"M"', '"days"',
    '"(a+)+$"', '"["', '"$1$&$$"', 'true', 'prop("Blank")', '[]', '[1, [2, [3]], ""]', 'prop("Big")',
    'prop("Big").map(prop("Big"))', 'prop("Words")', 'prop("Long")', 'repeat("ab", 50000)', 'now()',
    'fromTimestamp(pow(10, 400))', 'fromTimestamp(8.64e15 + 1)', 'fromTimestamp(-8.64e15 - 1)', 'prop("Due")',
    'prop("Pages")', 'prop("Pages").first()', 'prop("Owner")', 'parseDate("2026-02-30")',
  ];

  it('never throws, and every result keeps to the limits, over seeded random calls of every function', () => {
    let seed = 11;
    const next = (n: number) => {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      return seed % n;
    };
    for (const f of FUNCTIONS) {
      for (let round = 0; round < 25; round++) {
        const count = Math.min(f.min + next(Math.min(f.max, 4) - f.min + 2), 5);
        const args = Array.from({ length: count }, () => ARGUMENTS[next(ARGUMENTS.length)] as string);
        const src = round % 3 === 2 && args.length > 0 ? `(${args[0]}).${f.name}(${args.slice(1).join(', ')})` : `${f.name}(${args.join(', ')})`;
        let r: EvaluationResult | undefined;
        expect(() => (r = run(src)), src).not.toThrow();
        const v = r && 'value' in r ? r.value : null;
        if (typeof v === 'string') expect(v.length, src).toBeLessThanOrEqual(MAX_TEXT);
        if (isList(v)) expect(v.length, src).toBeLessThanOrEqual(MAX_ITEMS);
      }
    }
    // Many of these calls run to the step limit: the timeout is room for a loaded machine.
  }, 60_000);
});
