import { cleanNumber, dateValue, formatNumber, isDateValue, isList, valueText, type ComputedValue } from '../values';
import type { FormulaType } from '../formulas';

/** The calculation ids with their labels, in menu order. */
export const CALCULATIONS: readonly (readonly [string, string])[] = [
  ['none', 'None'], ['count_all', 'Count all'], ['count_values', 'Count values'], ['count_unique', 'Count unique values'],
  ['count_empty', 'Count empty'], ['count_not_empty', 'Count not empty'], ['percent_empty', 'Percent empty'],
  ['percent_not_empty', 'Percent not empty'], ['sum', 'Sum'], ['average', 'Average'], ['median', 'Median'], ['min', 'Min'],
  ['max', 'Max'], ['range', 'Range'], ['earliest', 'Earliest date'], ['latest', 'Latest date'], ['date_range', 'Date range'],
  ['checked', 'Checked'], ['unchecked', 'Unchecked'], ['percent_checked', 'Percent checked'], ['percent_unchecked', 'Percent unchecked'],
];

/** A calculation's result: its value (a number or date, or empty) and the text shown. */
export interface CalculationResult {
  readonly value: ComputedValue;
  readonly display: string;
}

const NOTHING: CalculationResult = { value: null, display: '' };

// Loops, not Math.min(...list): a spread of a hundred thousand values can exhaust the stack.
function minOf(list: readonly number[]): number {
  let m = Infinity;
  for (const x of list) if (x < m) m = x;
  return m;
}

function maxOf(list: readonly number[]): number {
  let m = -Infinity;
  for (const x of list) if (x > m) m = x;
  return m;
}

const isBlank = (v: ComputedValue): boolean => v === null || v === '' || v === false || (isList(v) && v.length === 0);

function number(n: number | undefined): CalculationResult {
  if (n === undefined) return NOTHING;
  const value = cleanNumber(n);
  return { value, display: formatNumber(value, { format: 'number_commas', decimals: null }) };
}

function percent(p: number, q: number): CalculationResult {
  const value = q === 0 ? 0 : p / q;
  return { value, display: `${cleanNumber(Math.round(value * 1000) / 10)}%` };
}

function date(t: number): CalculationResult {
  const value = dateValue(t, null, false);
  return { value, display: valueText(value) };
}

function identity(v: ComputedValue): string {
  if (typeof v === 'object' && v !== null && !isList(v) && (v.kind === 'page' || v.kind === 'person')) return `${v.kind}:${v.id}`;
  return `t:${valueText(v)}`;
}

function flatten(values: readonly ComputedValue[]): ComputedValue[] {
  const flat: ComputedValue[] = [];
  for (const v of values) {
    if (isList(v)) for (const item of v) flat.push(item);
    else flat.push(v);
  }
  return flat;
}

function count(values: readonly ComputedValue[], test: (v: ComputedValue) => boolean): number {
  let n = 0;
  for (const v of values) if (test(v)) n++;
  return n;
}

// The items of flat (values with lists opened one level) that pass a test, without building flat.
function flatItems<T extends ComputedValue>(values: readonly ComputedValue[], test: (v: ComputedValue) => v is T): T[] {
  const out: T[] = [];
  for (const v of values) {
    if (isList(v)) {
      for (const item of v) if (test(item)) out.push(item);
    } else if (test(v)) out.push(v);
  }
  return out;
}

const isNumber = (v: ComputedValue): v is number => typeof v === 'number';

// How many numbers flat holds, their total (added in flat's order), least and greatest, in one pass.
function numberStats(values: readonly ComputedValue[]): { count: number; sum: number; min: number; max: number } {
  let count = 0;
  let sum = 0;
  let min = Infinity;
  let max = -Infinity;
  const take = (n: number) => {
    count++;
    sum += n;
    if (n < min) min = n;
    if (n > max) max = n;
  };
  for (const v of values) {
    if (typeof v === 'number') take(v);
    else if (isList(v)) for (const item of v) if (typeof item === 'number') take(item);
  }
  return { count, sum, min, max };
}

/** A calculation over one computed value per row; only what the calculation needs is worked out. */
export function aggregate(id: string, values: readonly ComputedValue[]): CalculationResult {
  const total = values.length;
  const numbers = () => flatItems(values, isNumber);
  const dates = () => flatItems(values, isDateValue);
  const isTrue = (v: ComputedValue) => v === true;
  switch (id) {
    case 'count_all':
      return number(total);
    case 'count_values':
      return number(count(flatten(values), (v) => !isBlank(v)));
    case 'count_unique':
      return number(new Set(flatten(values).filter((v) => !isBlank(v)).map(identity)).size);
    case 'count_empty':
      return number(count(values, isBlank));
    case 'count_not_empty':
      return number(total - count(values, isBlank));
    case 'percent_empty':
      return percent(count(values, isBlank), total);
    case 'percent_not_empty':
      return percent(total - count(values, isBlank), total);
    case 'sum':
      return number(numberStats(values).sum);
    case 'average': {
      const { count, sum } = numberStats(values);
      return number(count === 0 ? undefined : sum / count);
    }
    case 'median': {
      const sorted = numbers().sort((a, b) => a - b);
      if (sorted.length === 0) return NOTHING;
      const mid = sorted.length >> 1;
      return number(sorted.length % 2 ? sorted[mid] : ((sorted[mid - 1] as number) + (sorted[mid] as number)) / 2);
    }
    case 'min':
    case 'max':
    case 'range': {
      const { count, min, max } = numberStats(values);
      if (count === 0) return NOTHING;
      return number(id === 'min' ? min : id === 'max' ? max : max - min);
    }
    case 'earliest': {
      const list = dates();
      return list.length ? date(minOf(list.map((d) => d.start))) : NOTHING;
    }
    case 'latest': {
      const list = dates();
      return list.length ? date(maxOf(list.map((d) => d.end ?? d.start))) : NOTHING;
    }
    case 'date_range': {
      const list = dates();
      if (list.length === 0) return NOTHING;
      const d = Math.round((maxOf(list.map((x) => x.end ?? x.start)) - minOf(list.map((x) => x.start))) / 86_400_000);
      return { value: d, display: d === 1 ? '1 day' : `${d} days` };
    }
    case 'checked':
      return number(count(values, isTrue));
    case 'unchecked':
      return number(total - count(values, isTrue));
    case 'percent_checked':
      return percent(count(values, isTrue), total);
    case 'percent_unchecked':
      return percent(total - count(values, isTrue), total);
    default:
      return NOTHING;
  }
}

const BASE = ['count_all', 'count_values', 'count_unique', 'count_empty', 'count_not_empty', 'percent_empty', 'percent_not_empty'];

/** The calculations offered for a formula type, after "none". */
export function calculationsFor(type: FormulaType): string[] {
  switch (type) {
    case 'number':
      return [...BASE, 'sum', 'average', 'median', 'min', 'max', 'range'];
    case 'date':
      return [...BASE, 'earliest', 'latest', 'date_range'];
    case 'boolean':
      return ['count_all', 'checked', 'unchecked', 'percent_checked', 'percent_unchecked'];
    case 'empty':
      return ['count_all'];
    default:
      return BASE;
  }
}
