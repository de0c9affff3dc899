import { describe, expect, it } from 'vitest';
import { cleanNumber, formatNumber, progressFraction, type NumberSettings } from './index';

describe('formatNumber', () => {
  it.each<[number, NumberSettings | undefined, string]>([
    [1234.5, { format: 'number_commas' }, '1,234.5'],
    [1234.5, { format: 'dollar' }, '$1,234.50'],
    [1234.5, { format: 'yen' }, '¥1,235'],
    [0.256, { format: 'percent' }, '25.6%'],
    [1234.5, { format: 'number', decimals: 2 }, '1234.50'],
    [1 / 3, undefined, '0.333333333333'],
    [0.1 + 0.2, {}, '0.3'],
    [1e21, undefined, '1e+21'],
    [1e-7, undefined, '1e-7'],
    [0.000001, undefined, '0.000001'],
    [123456789.123, { format: 'number' }, '123456789.123'],
    // Ties go away from zero on the decimal the user sees, not on the binary value.
    [1.005, { decimals: 2 }, '1.01'],
    [-2.5, { decimals: 0 }, '-3'],
    [-0.001, { decimals: 2 }, '0.00'],
    [0.07, { format: 'percent' }, '7%'],
    [0.123456789012, { format: 'percent' }, '12.3456789012%'],
    [0.5, { format: 'percent', decimals: 2 }, '50.00%'],
    [1234567.891, { format: 'number_commas', decimals: 1 }, '1,234,567.9'],
    [-1234.5, { format: 'dollar' }, '-$1,234.50'],
    [1234.5, { format: 'euro' }, '€1,234.50'],
    [1234.5, { format: 'pound' }, '£1,234.50'],
    [1234.5, { format: 'won' }, '₩1,235'],
    [1234.5, { format: 'rupee' }, '₹1,234.50'],
    [1234.5, { format: 'yuan' }, 'CN¥1,234.50'],
    [1234.5, { format: 'real' }, 'R$1,234.50'],
    // The space after "CHF" is a no-break space in the CLDR data.
    [1234.5, { format: 'franc' }, 'CHF\u00a01,234.50'],
    [1234.5, { format: 'dollar', decimals: 0 }, '$1,235'],
    [1234.5, { format: 'yen', decimals: 2 }, '¥1,234.50'],
    [NaN, { format: 'dollar' }, 'NaN'],
    [Infinity, undefined, '∞'],
    [-Infinity, { format: 'percent' }, '-∞'],
  ])('%d with %j', (x, settings, text) => {
    expect(formatNumber(x, settings)).toBe(text);
  });
});

describe('cleanNumber', () => {
  it.each([
    [0.1 + 0.2, 0.3], [2 ** 60, 2 ** 60], [1 / 3, 0.333333333333], [-0.30000000000000004, -0.3], [NaN, NaN],
  ])('%d → %d', (x, clean) => {
    expect(cleanNumber(x)).toBe(clean);
  });
});

describe('progressFraction', () => {
  it.each<[number, NumberSettings, number]>([
    [50, { divideBy: 100 }, 0.5],
    [50, {}, 0.5],
    [0.25, { format: 'percent' }, 0.25],
    [3, { divideBy: 0, format: 'percent' }, 1],
    [-4, { divideBy: 10 }, 0],
    [5, { divideBy: -10 }, 0],
  ])('%d with %j', (x, settings, f) => {
    expect(progressFraction(x, settings)).toBe(f);
  });
});
