import { describe, expect, it } from 'vitest';
import { analyseFormula } from './analyse';
import { findByName, type PropertyInfo } from './typeCheck';

const PROPS: readonly PropertyInfo[] = [
  { id: 'title', name: 'Name', type: 'text' },
  { id: 'p1', name: 'Price', type: 'number' },
  { id: 'p2', name: 'Tags', type: 'list' },
  { id: 'p3', name: 'Due', type: 'date' },
  { id: 'p4', name: 'Done', type: 'boolean' },
  { id: 'p5', name: 'Owner', type: 'person' },
  { id: 'p6', name: 'Press', type: 'empty' },
  { id: 'p7', name: 'Mystery', type: 'any' },
];

function errors(src: string): [string, number, number][] {
  return analyseFormula(src, PROPS).errors.map((e) => [e.message, e.span.from, e.span.to]);
}

describe('analyseFormula types', () => {
  it.each([
    ['1 + 2', 'number'],
    ['"a" + 1', 'text'],
    ['prop("Price") + prop("Mystery")', 'any'],
    ['true + 1', 'number'],
    ['prop("price")', 'number'],
    ['prop("Due")', 'date'],
    ['1 < 2', 'boolean'],
    ['prop("Mystery") < "a"', 'boolean'],
    ['prop("Press") < 1', 'boolean'],
    ['true ? 1 : 2', 'number'],
    ['true ? 1 : "a"', 'any'],
    ['if(true, "a", "b")', 'text'],
    ['if(true, "a", 1)', 'any'],
    ['concat("a", "b")', 'text'],
    ['concat("a", [1])', 'list'],
    ['[1].map(current * 2)', 'list'],
    ['[1].findIndex(current > 1)', 'number'],
    ['[1].find(current > 1)', 'any'],
    ['[1].some(current > 1)', 'boolean'],
    ['lets(a, 1, b, "x", b)', 'text'],
    ['let(a, prop("Due"), a)', 'date'],
    ['[1, 2]', 'list'],
    ['-true', 'number'],
    ['not 1', 'boolean'],
    ['now()', 'date'],
    ['prop("Tags").length', 'number'],
    ['x.prop("Anything")', 'any'],
  ])('%s is %s', (src, type) => {
    expect(analyseFormula(src, PROPS).type).toBe(type);
  });

  it('types long flat chains and reports errors in them in source order', () => {
    expect(analyseFormula(Array(5000).fill('prop("Price")').join(' * '), PROPS).type).toBe('number');
    const src = 'today() - 1' + ' + 1'.repeat(4000) + ' + [1]';
    expect(errors(src).map(([m]) => m)).toEqual(["Can't use - with a date (use dateSubtract() or dateBetween())", 'Use concat() to join lists']);
  });

  it('lists the referenced properties once each', () => {
    expect(analyseFormula('prop("Price") * prop("price") + prop("Tags").length()', PROPS).refs).toEqual(['p1', 'p2']);
  });
});

describe('analyseFormula messages', () => {
  it.each([
    ['current', [['"current" can only be used inside map(), filter() and similar functions', 0, 7]]],
    ['index + 1', [['"index" can only be used inside map(), filter() and similar functions', 0, 5]]],
    ['price * 2', [['Unknown name "price". Did you mean prop("Price")?', 0, 5]]],
    ['foo', [['Unknown name "foo"', 0, 3]]],
    ['-"a"', [["Can't negate text", 0, 4]]],
    ['prop("Due") < 1', [["Can't compare a date with a number", 0, 15]]],
    ['today() + 1', [['Use dateAdd() to add time to a date', 0, 11]]],
    ['[1] + [2]', [['Use concat() to join lists', 0, 9]]],
    ['"a" - [1]', [["Can't use - with text", 0, 3], ["Can't use - with a list", 6, 9]]],
    ['prop("Due") - 1', [["Can't use - with a date (use dateSubtract() or dateBetween())", 0, 11]]],
    ['Round(1)', [['Unknown function Round(). Did you mean round()?', 0, 5]]],
    ['frob(x)', [['Unknown name "x"', 5, 6], ['Unknown function frob()', 0, 4]]],
    ['abs(1, 2)', [['abs() takes 1 argument, got 2: abs(number)', 0, 9]]],
    ['add(1)', [['add() takes 2 arguments, got 1: add(a, b)', 0, 6]]],
    ['sum()', [['sum() takes at least 1 arguments, got 0: sum(a, b, …)', 0, 5]]],
    ['substring("a")', [['substring() takes 2–3 arguments, got 1: substring(text, start, end?)', 0, 14]]],
    ['"a".round(1, 2)', [['round() takes 1–2 arguments, got 3: round(number, places?)', 0, 15]]],
    ['prop("A", "B")', [['prop() takes one property name, e.g. prop("Name")', 0, 14]]],
    ['prop(1)', [['prop() needs a property name in quotes, e.g. prop("Name")', 5, 6]]],
    // The editor shows the first error only, so the call's own message comes before its arguments'.
    ['prop(Price)', [['prop() needs a property name in quotes, e.g. prop("Name")', 5, 10], ['Unknown name "Price". Did you mean prop("Price")?', 5, 10]]],
    ['let(a, 1)', [['let() takes 3 arguments, got 2: let(name, value, expression)', 0, 9], ['Unknown name "a"', 4, 5]]],
    ['prop(a, "B")', [['prop() takes one property name, e.g. prop("Name")', 0, 12], ['Unknown name "a"', 5, 6]]],
    ['prop("Tags").prop(1)', [['prop() needs a property name in quotes', 18, 19]]],
    ['prop("Nope")', [['No property named "Nope"', 5, 11]]],
    ['lets(a, 1, b, 2)', [['lets() needs name/value pairs followed by an expression', 0, 16]]],
    ['let("a", 1, a)', [['Variable names must be plain words, without quotes', 4, 7], ['Unknown name "a"', 12, 13]]],
    ['map(1, current)', [['map() expects a list, got a number', 4, 5]]],
    ['abs("a")', [['abs() expects a number, got text', 4, 7]]],
    ['dateAdd(now(), "1", "days")', [['dateAdd() expects a number as argument 2, got text', 15, 18]]],
    ['upper(now())', [['upper() expects text, got a date', 6, 11]]],
    ['upper([1])', [['upper() expects text, got a list', 6, 9]]],
    ['join([1], ", ").year()', [['year() expects a date, got text', 0, 15]]],
    ['x + y', [['Unknown name "x"', 0, 1], ['Unknown name "y"', 4, 5]]],
    ['sum(1, 2', [['Missing closing ")"', 8, 8]]],
  ])('%s', (src, expected) => {
    expect(errors(src)).toEqual(expected);
  });

  it.each([
    'upper(1)',
    'upper(prop("Owner"))',
    'abs(true)',
    'abs(prop("Mystery"))',
    'abs(prop("Press"))',
    'if(prop("Tags"), 1, 2)',
    '[1].map(current + index)',
    'let(current, 1, current)',
    'lets(a, 1, b, a + 1, a * b)',
    'prop("Tags").filter(current.prop("Done")).length()',
  ])('accepts %s', (src) => {
    expect(errors(src)).toEqual([]);
  });
});

describe('analyseFormula cache', () => {
  it('returns the stored analysis until the property list changes', () => {
    const a = analyseFormula('prop("Price") * 2', PROPS);
    expect(analyseFormula('prop("Price") * 2', PROPS)).toBe(a);
    const renamed = PROPS.map((p) => (p.id === 'p1' ? { ...p, name: 'Cost' } : p));
    expect(analyseFormula('prop("Price") * 2', renamed).errors[0]?.message).toBe('No property named "Price"');
  });

  it('starts again empty once it holds more than 2000 entries', () => {
    const a = analyseFormula('1 + 1', []);
    for (let i = 0; i < 2002; i++) analyseFormula(`${i} * 2`, []);
    expect(analyseFormula('1 + 1', [])).not.toBe(a);
  });
});

describe('findByName', () => {
  // Long enough to be searched through an index: the order rules must stay a search from the start's.
  const names = ['price', 'Price', 'Dup', 'Dup', 'DUE', 'Due', 'Ärger', ...Array.from({ length: 20 }, (_, i) => `Filler ${i}`)];
  const long = names.map((name, i) => ({ id: `p${i}`, name }));

  it.each([
    ['Price', 'p1'],
    ['price', 'p0'],
    ['PRICE', 'p0'],
    ['Dup', 'p2'],
    ['dup', 'p2'],
    ['due', 'p4'],
    ['Due', 'p5'],
    ['ärger', 'p6'],
    ['Filler 19', 'p26'],
    ['Nope', undefined],
  ])('finds %s as %s', (name, id) => {
    expect(findByName(long, name)?.id).toBe(id);
    expect(findByName(long.slice(0, 8), name)?.id).toBe(id === 'p26' ? undefined : id);
  });

  it('indexes a list again when its length changed', () => {
    const list = long.slice();
    expect(findByName(list, 'Late')).toBeUndefined();
    list.push({ id: 'late', name: 'Late' });
    expect(findByName(list, 'late')?.id).toBe('late');
  });
});
