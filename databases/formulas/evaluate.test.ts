import { describe, expect, it } from 'vitest';
import { dateValue, pageValue, personValue, type ComputedValue } from '../values';
import { evaluateFormula } from './evaluate';
import { FUNCTIONS } from './functionCatalog';
import { parseFormula } from './parse';

// A Wednesday morning.
const NOW = new Date(2026, 2, 4, 10, 30).getTime();
const at = (y: number, m: number, d: number, h = 0, min = 0) => new Date(y, m - 1, d, h, min).getTime();

const ROWS: Record<string, Record<string, ComputedValue>> = {
  row: {
    Price: 3,
    Blank: null,
    Tags: ['a', 'b'],
    Owner: [personValue('u1', 'Ann'), personValue('u2', 'Bo')],
    Tasks: [pageValue('t1', 'Write'), pageValue('t2', '')],
    Due: dateValue(at(2026, 3, 10), null, false),
  },
  t1: { Done: true, Hours: 2 },
  t2: { Done: false, Hours: 5 },
};

function run(src: string): { value: ComputedValue } | { error: string } {
  const parsed = parseFormula(src);
  if ('error' in parsed) return { error: parsed.error.message };
  const r = evaluateFormula(parsed.ast, { rowId: 'row', now: NOW, lookup: (row, name) => ROWS[row]?.[name] });
  return 'error' in r ? { error: r.error.message } : { value: r.value };
}

const value = (src: string) => run(src);
const ok = (v: ComputedValue) => ({ value: v });
const err = (message: string) => ({ error: message });

describe('operators', () => {
  it.each([
    ['1 + 2 * 3 ^ 2', 19],
    ['-2 ^ 2', -4],
    ['2 ^ 3 ^ 2', 512],
    ['1 < 2 == true', true],
    ['"a" + 1', 'a1'],
    ['1 + prop("Blank")', 1],
    ['prop("Blank") + prop("Blank")', null],
    ['true + 1', 2],
    ['true + prop("Blank")', 1],
    ['"n: " + [1, 2]', 'n: 1, 2'],
    ['7 % 3', 1],
    ['-7 % 3', -1],
    ['true * 3', 3],
    ['prop("Blank") * 3', null],
    ['-prop("Blank")', null],
    ['"b" > "a"', true],
    ['"item 10" > "item 2"', true],
    ['prop("Blank") < 1', false],
    ['1 == "1"', false],
    ['prop("Blank") == ""', true],
    ['[1, 2] != [1, 2]', false],
    ['0 or ""', false],
    ['1 and "x"', true],
    ['!0', true],
    ['false ? 1 / 0 : 2', 2],
    ['false and 1 / 0', false],
    ['prop("Due") > today()', true],
  ])('%s', (src, expected) => {
    expect(value(src)).toEqual(ok(expected));
  });

  it.each([
    ['1 / 0', 'Division by zero'],
    ['-"a"', "Can't negate text"],
    ['-true', "Can't negate a true/false value"],
    ['1 < "a"', "Can't compare a number with text"],
    ['today() + 1', "Can't add a date and a number"],
    ['[1] + [2]', "Can't add a list and a list"],
    ['true + [1]', "Can't add a true/false value and a list"],
    ['"a" - 1', "Can't use - with text"],
    ['1 * [2]', "Can't use * with a list"],
    ['x + 1', 'Unknown name "x"'],
    ['"ab".repeat(30000) + "ab".repeat(30000)', 'Result is too long'],
  ])('%s fails with %s', (src, message) => {
    expect(value(src)).toEqual(err(message));
  });

  it('points run-time errors at the failing node', () => {
    const parsed = parseFormula('1 + (2 / 0)');
    if (!('ast' in parsed)) throw new Error('no tree');
    const r = evaluateFormula(parsed.ast, { rowId: 'row', now: NOW, lookup: () => undefined });
    expect(r).toEqual({ error: { message: 'Division by zero', span: { from: 4, to: 11 } } });
  });
});

describe('the library', () => {
  it('implements all 93 functions, none of which throws on empty arguments', () => {
    expect(FUNCTIONS).toHaveLength(93);
    for (const f of FUNCTIONS) {
      const count = Math.min(Math.max(f.min, 1), f.max);
      const src = `${f.name}(${Array(count).fill('prop("Blank")').join(', ')})`;
      expect(() => run(src), src).not.toThrow();
    }
  });
});

describe('special forms', () => {
  it.each([
    ['prop("Price") * 2', 6],
    ['prop("Tags").length()', 2],
    ['prop("Tags").length', 2],
    ['id()', 'row'],
    ['prop("Tasks").first().id()', 't1'],
    ['prop("Tasks").prop("Hours")', [2, 5]],
    ['prop("Tasks").first().prop("Done")', true],
    ['prop("Tasks").filter(current.prop("Done")).map(current.name())', ['Write']],
    ['if(0, "yes", "no")', 'no'],
    ['if(1, "yes", 1 / 0)', 'yes'],
    ['ifs(false, 1, true, 2, 3)', 2],
    ['ifs(false, 1, 3)', 3],
    ['ifs(false, 1, false, 2)', null],
    ['and(1, "x", true)', true],
    ['or(0, "", false)', false],
    ['or(1, 1 / 0)', true],
    ['lets(a, 1, b, a + 1, a * b)', 2],
    ['let(x, 2, let(x, x * 10, x + 1))', 21],
    ['[5, 8].findIndex(current > 6)', 1],
    ['[5, 8].findIndex(current > 9)', -1],
    ['[1, 2, 3].map(current * index)', [0, 2, 6]],
    ['[1, 2, 3].filter(current != 2)', [1, 3]],
    ['[1, 2, 3].find(current > 1)', 2],
    ['[1, 2].find(current > 5)', null],
    ['[1, 2].some(current > 1)', true],
    ['[1, 2].every(current > 1)', false],
    ['prop("Blank").map(current)', []],
    ['[[1, 2], [3]].map(current.map(current + index))', [[1, 3], [3]]],
  ])('%s', (src, expected) => {
    expect(value(src)).toEqual(ok(expected));
  });

  it('binds current and index only for the item, leaving outer names as they were', () => {
    expect(value('let(current, 7, concat([1].map(current), [current]))')).toEqual(ok([1, 7]));
  });

  it.each([
    ['prop("Nope")', 'No property named "Nope"'],
    ['prop(1)', 'prop() needs a property name in quotes'],
    ['prop("Tags").prop("Done")', '.prop() works on pages from a relation, got text'],
    ['prop("Blank").prop("Done")', '.prop() works on pages from a relation, got an empty value'],
    ['prop("Tasks").prop("Nope")', '"Write" has no property named "Nope"'],
    ['prop("Tasks").last().prop("Nope")', '"Untitled" has no property named "Nope"'],
    ['id(1)', 'id() expects a page'],
    ['let("a", 1, a)', 'Variable names must be plain words'],
    ['map(1, current)', 'map() expects a list, got a number'],
    ['frob(1)', 'Unknown function frob()'],
    ['abs(1, 2)', 'Wrong number of arguments: abs(number)'],
  ])('%s fails with %s', (src, message) => {
    expect(value(src)).toEqual(err(message));
  });
});

describe('limits', () => {
  it('stops a formula after 200 000 steps', () => {
    const src = 'repeat("x", 500).split("").map(repeat("y", 500).split("").map(current)).length()';
    expect(value(src)).toEqual(err('Formula takes too long to compute'));
  });

  it('allows work under the step limit', () => {
    expect(value('repeat("x", 300).split("").map(repeat("y", 100).split("").length()).sum()')).toEqual(ok(30_000));
  });

  it.each([
    ['a 201-term sum', Array(201).fill('1').join(' + '), 201],
    ['a 5 000-term sum', Array(5000).fill('1').join(' + '), 5000],
    ['a long difference, left to right', '10000' + ' - 1'.repeat(5000), 5000],
    ['a long chain under a call', 'abs(' + Array(5000).fill('prop("Price")').join(' + ') + ')', 15_000],
  ])('evaluates long flat chains: %s', (_label, src, sum) => {
    expect(value(src)).toEqual(ok(sum));
  });

  it('short-circuits and points errors inside a long chain', () => {
    expect(value(Array(5000).fill('false').join(' and ') + ' and 1 / 0')).toEqual(ok(false));
    const src = Array(3000).fill('1').join(' + ') + ' + "a" * 2';
    const parsed = parseFormula(src);
    const r = 'ast' in parsed && evaluateFormula(parsed.ast, { rowId: 'row', now: NOW, lookup: () => undefined });
    expect(r && 'error' in r && r.error).toEqual({ message: "Can't use * with text", span: { from: src.length - 7, to: src.length - 4 } });
  });
});

describe('logic and text functions', () => {
  it.each([
    ['not(0)', true],
    ['empty(0)', true],
    ['empty([])', true],
    ['empty(" ")', false],
    ['equal(1, "1")', false],
    ['unequal(prop("Blank"), "")', false],
    ['length("héllo")', 5],
    ['length(12.5)', 4],
    ['substring("Hello", 0, 3)', 'Hel'],
    ['substring("Hello", 3, 1)', 'el'],
    ['substring("Hello", -2, 99)', 'Hello'],
    ['substring("Hello", 1.9)', 'ello'],
    ['contains(["a", "b"], "a")', true],
    ['contains([1, 2], "2")', true],
    ['contains("Urgent!", "urgent")', false],
    ['contains(12345, 34)', true],
    ['test("a@example.com", "@example\\\\.com$")', true],
    ['test("abc", "^b")', false],
    ['match("a1b22", "\\\\d+")', ['1', '22']],
    ['match("abc", "\\\\d")', []],
    ['match("aaa", "a*?")', ['', '', '', '']],
    ['replace("a-b-c", "-", " ")', 'a b-c'],
    ['replaceAll("a-b-c", "-", " ")', 'a b c'],
    ['replaceAll("2026-03-01", "(\\\\d+)-(\\\\d+)-(\\\\d+)", "$3.$2.$1")', '01.03.2026'],
    ['replace("abc", "b", "[$&$$]")', 'a[b$]c'],
    ['lower("ÀB")', 'àb'],
    ['upper("straße")', 'STRASSE'],
    ['trim("  hi \\n")', 'hi'],
    ['repeat("ab", 2.9)', 'abab'],
    ['repeat("ab", -1)', ''],
    ['padStart("7", 3, "0")', '007'],
    ['padEnd("7", 4, "ab")', '7aba'],
    ['padStart("1234", 3, "0")', '1234'],
    ['padStart("7", 3, "")', '7'],
    ['startsWith("INV-1", "INV")', true],
    ['endsWith("a.pdf", ".PDF")', false],
    ['format(0.1 + 0.2)', '0.3'],
    ['format(prop("Tags"))', 'a, b'],
    ['split("a,b", "")', ['a', ',', 'b']],
    ['split("a,b,c", ",")', ['a', 'b', 'c']],
    ['link("Docs", "https://example.com")', 'Docs'],
    ['prop("Owner").first().name()', 'Ann'],
    ['prop("Owner").name()', ['Ann', 'Bo']],
    ['prop("Tasks").first().name()', 'Write'],
  ])('%s', (src, expected) => {
    expect(value(src)).toEqual(ok(expected));
  });

  it.each([
    ['repeat("ab", 60000)', 'Result is too long'],
    ['contains(today(), "x")', 'contains() expects text, got a date'],
    ['upper([1])', 'upper() expects text, got a list'],
    ['test("a", "(")', '"(" isn\'t a valid pattern'],
    ['test("a", repeat("a", 501))', 'Pattern is too long'],
    ['test(repeat("a", 99999) + "!", "(a+)+$")', 'Formula takes too long to compute'],
    ['replaceAll(repeat("a", 60000), "a", "aa")', 'Result is too long'],
    ['name(1)', 'name() expects a person, got a number'],
  ])('%s fails with %s', (src, message) => {
    expect(value(src)).toEqual(err(message));
  });

  it('caps padding at the longest text', () => {
    expect(value('padStart("", 200000, "x").length()')).toEqual(ok(100_000));
  });

  it('cuts match() and split() at 10 000 items', () => {
    expect(value('match(repeat("a", 20000), "a").length()')).toEqual(ok(10_000));
    expect(value('split(repeat("a,", 20000), ",").length()')).toEqual(ok(10_000));
  });

  it('shares one matching budget across the patterns of a cell', () => {
    const slow = 'test(repeat("a", 28) + "!", "(a+)+$")';
    expect(value(`[${Array(3).fill(slow).join(', ')}]`)).toEqual(err('Formula takes too long to compute'));
  });
});

describe('number functions', () => {
  it.each([
    ['round(2.5)', 3],
    ['round(-2.5)', -2],
    ['round(1234.5678, -2)', 1200],
    ['round(3.14159, 2)', 3.14],
    ['mod(-7, 3)', -1],
    ['mod(10, 3)', 1],
    ['add(1, true)', 2],
    ['subtract(5, prop("Blank"))', 5],
    ['multiply(3, 4)', 12],
    ['divide(10, 4)', 2.5],
    ['pow(2, 10)', 1024],
    ['abs(-3)', 3],
    ['ceil(4.2)', 5],
    ['floor(-4.2)', -5],
    ['sqrt(16)', 4],
    ['cbrt(27)', 3],
    ['exp(0)', 1],
    ['ln(e())', 1],
    ['log10(1000)', 3],
    ['log2(8)', 3],
    ['sign(-4)', -1],
    ['min(3, [1, 5], prop("Blank"))', 1],
    ['max(1, 5, 3)', 5],
    ['min([])', null],
    ['sum(true, [2, 3])', 6],
    ['sum([])', 0],
    ['mean(1, 2, 3)', 2],
    ['mean(prop("Blank"))', null],
    ['median(1, 5, 3)', 3],
    ['median(4, 1, 3, 2)', 2.5],
    ['pi() > 3.14', true],
    ['toNumber("42")', 42],
    ['toNumber("1,234.5 kg")', 1234.5],
    ['toNumber("-1.5e3x")', -1500],
    ['toNumber("abc")', null],
    ['toNumber(true)', 1],
    ['toNumber(fromTimestamp(5))', 5],
  ])('%s', (src, expected) => {
    expect(value(src)).toEqual(ok(expected));
  });

  it.each([
    ['divide(1, 0)', 'Division by zero'],
    ['abs("3")', 'abs() expects a number, got text'],
    ['sum(1, "2")', 'sum() expects a number, got text'],
    ['max(today())', 'max() expects a number, got a date'],
  ])('%s fails with %s', (src, message) => {
    expect(value(src)).toEqual(err(message));
  });

  it('gives not-a-number for mod by zero and roots of negatives', () => {
    expect(value('mod(1, 0)')).toEqual(ok(NaN));
    expect(value('sqrt(-1)')).toEqual(ok(NaN));
  });
});

describe('list functions', () => {
  it.each([
    ['[3, 1, 2].sort()', [1, 2, 3]],
    ['["b", 10, "a", 2].sort()', [2, 10, 'a', 'b']],
    ['["item 10", "item 2"].sort()', ['item 2', 'item 10']],
    ['[1, 1, 2].unique()', [1, 2]],
    ['[[1], [1], "", prop("Blank"), [], 2].unique()', [[1], '', 2]],
    ['[[1], [2, 3]].flat()', [1, 2, 3]],
    ['[1, 2, 3].reverse()', [3, 2, 1]],
    ['[1, 2, 3, 4].slice(1, 3)', [2, 3]],
    ['[1, 2, 3, 4].slice(-2)', [3, 4]],
    ['[1, 2, 3].at(-1)', 3],
    ['[1, 2, 3].at(1.7)', 2],
    ['[1, 2, 3].at(5)', null],
    ['[].first()', null],
    ['[1, 2].last()', 2],
    ['prop("Tags").join(", ")', 'a, b'],
    ['concat([1], [2, 3])', [1, 2, 3]],
    ['concat([1], 2)', [1, 2]],
    ['concat("a", "b")', 'ab'],
    ['prop("Tags").includes("a")', true],
    ['[1, 2].includes("1")', true],
    ['[1, 2].includes(3)', false],
  ])('%s', (src, expected) => {
    expect(value(src)).toEqual(ok(expected));
  });

  it.each([
    ['concat(split(repeat("a,", 6000), ","), split(repeat("a,", 6000), ","))', 'List is too long'],
    ['first("a")', 'first() expects a list, got text'],
  ])('%s fails with %s', (src, message) => {
    expect(value(src)).toEqual(err(message));
  });
});

describe('date functions', () => {
  const date = (start: number, end: number | null = null, time = false) => ok(dateValue(start, end, time));
  it.each([
    ['now()', date(NOW, null, true)],
    ['today()', date(at(2026, 3, 4))],
    ['dateAdd(parseDate("2026-01-31"), 1, "months")', date(at(2026, 2, 28))],
    ['dateAdd(parseDate("2026-01-31"), 1, "M")', date(at(2026, 2, 28))],
    ['dateAdd(parseDate("2026-01-31"), 1, "m")', date(at(2026, 1, 31, 0, 1), null, true)],
    ['dateAdd(today(), 3, "hours")', date(at(2026, 3, 4, 3), null, true)],
    ['dateAdd(today(), 1.5, "years")', date(at(2027, 9, 4))],
    ['dateAdd(today(), 1, "Q")', date(at(2026, 6, 4))],
    ['dateSubtract(today(), 1, "w")', date(at(2026, 2, 25))],
    ['dateAdd(dateRange(today(), dateAdd(today(), 1, "d")), 2, "days")', date(at(2026, 3, 6), at(2026, 3, 7))],
    ['dateBetween(parseDate("2026-03-31"), parseDate("2026-02-28"), "months")', ok(1)],
    ['dateBetween(parseDate("2026-02-28"), parseDate("2026-03-31"), "months")', ok(-1)],
    ['dateBetween(parseDate("2027-03-01"), parseDate("2026-03-02"), "years")', ok(0)],
    ['dateBetween(parseDate("2026-07-01"), parseDate("2026-01-01"), "quarters")', ok(2)],
    ['dateBetween(parseDate("2026-03-05 09:00"), parseDate("2026-03-04 10:00"), "days")', ok(0)],
    ['dateBetween(parseDate("2026-03-05 11:00"), parseDate("2026-03-04 10:00"), "days")', ok(1)],
    ['dateBetween(parseDate("2026-03-04"), parseDate("2026-03-19"), "weeks")', ok(-2)],
    ['dateBetween(now(), today(), "minutes")', ok(630)],
    ['dateRange(today(), parseDate("2026-03-09 08:00"))', date(at(2026, 3, 4), at(2026, 3, 9, 8), true)],
    ['dateStart(dateRange(today(), prop("Due")))', date(at(2026, 3, 4))],
    ['dateEnd(dateRange(today(), prop("Due")))', date(at(2026, 3, 10))],
    ['dateEnd(today())', date(at(2026, 3, 4))],
    ['timestamp(fromTimestamp(1234))', ok(1234)],
    ['fromTimestamp(0)', date(0, null, true)],
    ['parseDate("March 1, 2026")', date(at(2026, 3, 1))],
    ['parseDate("2026-03-01 10:30")', date(at(2026, 3, 1, 10, 30), null, true)],
    ['startOf(now(), "week")', date(at(2026, 3, 2))],
    ['startOf(now(), "months")', date(at(2026, 3, 1))],
    ['startOf(now(), "y")', date(at(2026, 1, 1))],
    ['startOf(now(), "hours")', date(at(2026, 3, 4))],
    ['minute(now())', ok(30)],
    ['hour(now())', ok(10)],
    ['day(now())', ok(3)],
    ['day(parseDate("2026-03-08"))', ok(7)],
    ['date(now())', ok(4)],
    ['month(now())', ok(3)],
    ['year(now())', ok(2026)],
    ['week(now())', ok(10)],
    ['week(parseDate("2027-01-01"))', ok(53)],
    ['week(parseDate("2024-12-30"))', ok(1)],
    ['formatDate(now(), "YYYY-MM-DD h:mm A")', ok('2026-03-04 10:30 AM')],
    ['formatDate(now(), "Today is dddd")', ok('Todamy is Wednesday')],
    ['formatDate(now(), "[Today is] dddd")', ok('Today is Wednesday')],
  ])('%s', (src, expected) => {
    expect(value(src)).toEqual(expected);
  });

  it.each([
    ['dateAdd(today(), 1, "fortnights")', '"fortnights" isn\'t a date unit (use "days", "weeks", "months", "years", "hours" or "minutes")'],
    ['dateAdd(today(), 1, "Months")', '"Months" isn\'t a date unit (use "days", "weeks", "months", "years", "hours" or "minutes")'],
    ['dateAdd(today(), 1, 7)', '"7" isn\'t a date unit (use "days", "weeks", "months", "years", "hours" or "minutes")'],
    ['dateBetween(today(), today(), prop("Blank"))', '"" isn\'t a date unit (use "days", "weeks", "months", "years", "hours" or "minutes")'],
    ['parseDate("tomorrow")', 'Can\'t read "tomorrow" as a date'],
    ['year(prop("Blank"))', 'year() expects a date, got an empty value'],
    ['dateAdd(today(), "x", "days")', 'dateAdd() expects a number, got text'],
    ['dateAdd("x", 1, "days")', 'dateAdd() expects a date, got text'],
    ['dateBetween(today(), 1, "days")', 'dateBetween() expects a date, got a number'],
    ['startOf(prop("Blank"), "days")', 'startOf() expects a date, got an empty value'],
  ])('%s fails with %s', (src, message) => {
    expect(value(src)).toEqual(err(message));
  });
});

