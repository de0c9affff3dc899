import { afterEach, describe, expect, it } from 'vitest';
import {
  asList, compareValues, dateValue, isTruthy, localInstant, pageValue, personValue,
  setCollationLocale, valueText, valuesEqual, valueType, type ComputedValue,
} from './index';

const mar1 = localInstant(2026, 3, 1);
const mar1At = localInstant(2026, 3, 1, 14, 5);
const mar3 = localInstant(2026, 3, 3);

describe('valueText', () => {
  it.each<[string, ComputedValue, string]>([
    ['empty', null, ''],
    ['cleaned number', 0.1 + 0.2, '0.3'],
    ['large and tiny numbers', [1e21, 1e-7, 123456789012], '1e+21, 1e-7, 123456789012'],
    ['non-finite numbers', [NaN, Infinity, -Infinity], 'NaN, Infinity, -Infinity'],
    ['mixed list', [1, 'a', true], '1, a, true'],
    ['nested list', [[1, 2], []], '1, 2, '],
    ['date', dateValue(mar1), 'March 1, 2026'],
    ['date with time', dateValue(mar1At, null, true), 'March 1, 2026 2:05 PM'],
    ['range', dateValue(mar1, mar3), 'March 1, 2026 → March 3, 2026'],
    ['page and person', [pageValue('p', 'Plan'), personValue('u', 'Ada')], 'Plan, Ada'],
  ])('%s', (_name, v, text) => {
    expect(valueText(v)).toBe(text);
  });
});

describe('isTruthy', () => {
  it.each<[ComputedValue, boolean]>([
    [null, false], ['', false], [0, false], [-0, false], [false, false], [[], false],
    ['0', true], ['false', true], [NaN, true], [[null], true], [-1, true], [dateValue(0), true],
  ])('%j is %s', (v, expected) => {
    expect(isTruthy(v)).toBe(expected);
  });
});

describe('valuesEqual', () => {
  it.each<[ComputedValue, ComputedValue, boolean]>([
    [null, '', true], [null, [], true], ['', [], false], [null, 0, false], [null, false, false],
    [[1, 2], [1, 2], true], [[1, 2], [2, 1], false], [[1], [1, 2], false], [[null], [''], true],
    [1, '1', false], [true, 1, false],
    [personValue('u', 'Ada'), personValue('u', 'Ada L.'), true],
    [personValue('u', 'Ada'), pageValue('u', 'Ada'), false],
    [dateValue(mar1, mar3), dateValue(mar1, mar3, true), true],
    [dateValue(mar1, mar3), dateValue(mar1), false],
  ])('%j = %j is %s', (a, b, expected) => {
    expect(valuesEqual(a, b)).toBe(expected);
    expect(valuesEqual(b, a)).toBe(expected);
  });
});

describe('compareValues', () => {
  const sign = (n: number | undefined) => (n === undefined ? undefined : Math.sign(n));
  it.each<[ComputedValue, ComputedValue, number | undefined]>([
    [2, 10, -1], [Infinity, Infinity, 0], [NaN, 1, 1], [1, NaN, -1],
    ['item 2', 'item 10', -1], ['a', 'B', -1], [false, true, -1], [true, true, 0],
    [dateValue(mar3), dateValue(mar1, mar3), 1],
    [pageValue('1', 'b'), pageValue('2', 'a'), 1],
    [personValue('1', 'file 10'), personValue('2', 'file 9'), -1],
    [1, '1', undefined], [null, null, undefined], [[1], [1], undefined],
    [pageValue('1', 'a'), personValue('1', 'a'), undefined],
  ])('%j vs %j', (a, b, expected) => {
    expect(sign(compareValues(a, b))).toBe(expected);
  });
});

describe('setCollationLocale', () => {
  afterEach(() => setCollationLocale(undefined));
  it('orders texts in the chosen locale', () => {
    setCollationLocale('sv-SE');
    expect(compareValues('ä', 'z')).toBeGreaterThan(0);
    setCollationLocale('de-DE');
    expect(compareValues('ä', 'z')).toBeLessThan(0);
    setCollationLocale('not a locale!');
    expect(compareValues('ä', 'z')).toBeLessThan(0);
  });
});

describe('valueType and asList', () => {
  it('names each kind', () => {
    const kinds = [null, 1, 'a', true, [], dateValue(0), pageValue('p', ''), personValue('u', '')].map(valueType);
    expect(kinds).toEqual(['empty', 'number', 'text', 'boolean', 'list', 'date', 'page', 'person']);
  });

  it.each<[unknown, unknown[]]>([[null, []], [undefined, []], ['', []], [[1, 2], [1, 2]], [0, [0]], [false, [false]]])(
    '%j as a list', (v, list) => {
      expect(asList(v)).toEqual(list);
    },
  );
});
