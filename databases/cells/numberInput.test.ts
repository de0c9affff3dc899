import { describe, expect, it } from 'vitest';
import { numberToStore, readNumberInput } from './numberInput';

describe('number editor text', () => {
  it.each([
    ['1,234.5', { kind: 'number', value: 1234.5, percent: false }],
    [' 1 000 ', { kind: 'number', value: 1000, percent: false }],
    ['25%', { kind: 'number', value: 25, percent: true }],
    ['-.5e2', { kind: 'number', value: -50, percent: false }],
    ['', { kind: 'empty' }],
    ['   ', { kind: 'empty' }],
    ['abc', { kind: 'invalid' }],
    ['%', { kind: 'invalid' }],
    ['0x10', { kind: 'invalid' }],
    ['Infinity', { kind: 'invalid' }],
    ['1e999', { kind: 'invalid' }],
    ['1.2.3', { kind: 'invalid' }],
  ])('%j reads as %j', (text, expected) => {
    expect(readNumberInput(text)).toEqual(expected);
  });

  it.each([
    ['1,234.5', undefined, 7, 1234.5],
    ['25%', { format: 'percent' }, null, 0.25],
    ['25%', { format: 'number' }, null, 25],
    ['25', { format: 'percent' }, null, 25],
    ['', undefined, 3, null],
    ['abc', undefined, 3, undefined],
    ['3', undefined, 3, undefined],
    ['', undefined, undefined, undefined],
  ])('%j with %j over %j stores %j', (text, settings, stored, expected) => {
    expect(numberToStore(readNumberInput(text), settings, stored)).toBe(expected);
  });
});
