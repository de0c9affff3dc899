import { cleanNumber, dateValue, formatNumber, isDateValue, isList, valueText, type ComputedValue, type DateValue } from '../values';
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

/** A calculation over one computed value per row. */
export function aggregate(id: string, values: readonly ComputedValue[]): CalculationResult {
  const flat = values.flatMap((v) => (isList(v) ? v : [v]));
  const numbers = flat.filter((v): v is number => typeof v === 'number');
  const dates = flat.filter(isDateValue) as DateValue[];
  const count = values.length;
  const empty = values.filter(isBlank).length;
  const checked = values.filter((v) => v === true).length;
  switch (id) {
    case 'count_all':
      return number(count);
    case 'count_values':
      return number(flat.filter((v) => !isBlank(v)).length);
    case 'count_unique':
      return number(new Set(flat.filter((v) => !isBlank(v)).map(identity)).size);
    case 'count_empty':
      return number(empty);
    case 'count_not_empty':
      return number(count - empty);
    case 'percent_empty':
      return percent(empty, count);
    case 'percent_not_empty':
      return percent(count - empty, count);
    case 'sum':
      return number(numbers.reduce((a, b) => a + b, 0));
    case 'average':
      return number(numbers.length === 0 ? undefined : numbers.reduce((a, b) => a + b, 0) / numbers.length);
    case 'median': {
      if (numbers.length === 0) return NOTHING;
      const sorted = [...numbers].sort((a, b) => a - b);
      const mid = sorted.length >> 1;
      return number(sorted.length % 2 ? sorted[mid] : ((sorted[mid - 1] as number) + (sorted[mid] as number)) / 2);
    }
    case 'min':
      return number(numbers.length ? minOf(numbers) : undefined);
    case 'max':
      return number(numbers.length ? maxOf(numbers) : undefined);
    case 'range':
      return number(numbers.length ? maxOf(numbers) - minOf(numbers) : undefined);
    case 'earliest':
      return dates.length ? date(minOf(dates.map((d) => d.start))) : NOTHING;
    case 'latest':
      return dates.length ? date(maxOf(dates.map((d) => d.end ?? d.start))) : NOTHING;
    case 'date_range': {
      if (dates.length === 0) return NOTHING;
      const d = Math.round((maxOf(dates.map((x) => x.end ?? x.start)) - minOf(dates.map((x) => x.start))) / 86_400_000);
      return { value: d, display: d === 1 ? '1 day' : `${d} days` };
    }
    case 'checked':
      return number(checked);
    case 'unchecked':
      return number(count - checked);
    case 'percent_checked':
      return percent(checked, count);
    case 'percent_unchecked':
      return percent(count - checked, count);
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
