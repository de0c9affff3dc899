import { isEmail, isTruthyWord, normaliseLink, type NumberFormatId } from '../values';
import { dateOrRangeFromText } from './dateOrRange';

/** The property type and settings a CSV column is read as. */
export type ColumnType =
  | { readonly type: 'text' | 'checkbox' | 'date' | 'url' | 'email' }
  | { readonly type: 'number'; readonly format: NumberFormatId }
  | { readonly type: 'select' | 'multi_select'; readonly options: readonly string[] };

/** Number cells as written in spreadsheets: a sign, a currency symbol, digit groups, decimals, a percent sign. */
export const CSV_NUMBER = /^[-+]?[$€£¥₹₩]?\s?[-+]?(\d{1,3}(,\d{3})+|\d+)(\.\d+)?\s?%?$/;

const FALSY_WORDS: ReadonlySet<string> = new Set(['false', 'no', 'n', '0', 'unchecked', '']);
const PART_SEPARATOR = /\s*,\s*/;
const MAX_OPTION_LENGTH = 40;

function numberFormat(cells: readonly string[]): NumberFormatId {
  if (cells.some((c) => c.endsWith('%'))) return 'percent';
  if (cells.some((c) => c.includes('$'))) return 'dollar';
  if (cells.some((c) => c.includes('€'))) return 'euro';
  if (cells.some((c) => c.includes('£'))) return 'pound';
  if (cells.some((c) => /\d,\d{3}/.test(c))) return 'number_commas';
  return 'number';
}

function isCheckboxColumn(cells: readonly string[], values: readonly string[]): boolean {
  let truthy = false;
  for (const cell of cells) {
    if (isTruthyWord(cell)) truthy = true;
    else if (!FALSY_WORDS.has(cell.trim().toLowerCase())) return false;
  }
  return truthy && !values.every((v) => /^\d+$/.test(v));
}

/** The parts of a multi-select cell: split at commas, surrounding spaces removed, empty parts dropped. */
export function splitParts(cell: string): string[] {
  return cell.split(PART_SEPARATOR).filter((p) => p !== '');
}

function distinctWithin(items: readonly string[], limit: number): string[] | undefined {
  const seen = new Set<string>();
  for (const item of items) {
    if (item.length > MAX_OPTION_LENGTH) return undefined;
    seen.add(item);
    if (seen.size > limit) return undefined;
  }
  return [...seen];
}

function multiSelectOptions(values: readonly string[]): string[] | undefined {
  if (!values.some((v) => v.includes(','))) return undefined;
  const parts = values.flatMap(splitParts);
  return distinctWithin(parts, Math.max(8, parts.length / 2));
}

function selectOptions(values: readonly string[]): string[] | undefined {
  if (values.length < 3) return undefined;
  const options = distinctWithin(values, Math.max(3, Math.ceil(values.length / 3)));
  return options && options.length < values.length ? options : undefined;
}

/** The type a CSV column is read as, from all its cells below the header, by the first rule that fits. */
export function inferColumn(cells: readonly string[]): ColumnType {
  const values = cells.map((c) => c.trim()).filter((c) => c !== '');
  if (values.length === 0) return { type: 'text' };
  if (values.every((v) => CSV_NUMBER.test(v))) return { type: 'number', format: numberFormat(values) };
  if (isCheckboxColumn(cells, values)) return { type: 'checkbox' };
  if (values.every((v) => v.length >= 6 && /\d/.test(v) && dateOrRangeFromText(v) !== undefined)) return { type: 'date' };
  if (values.every((v) => /^https?:\/\//i.test(v) && normaliseLink(v) !== undefined)) return { type: 'url' };
  if (values.every(isEmail)) return { type: 'email' };
  const multi = multiSelectOptions(values);
  if (multi) return { type: 'multi_select', options: multi };
  const single = selectOptions(values);
  if (single) return { type: 'select', options: single };
  return { type: 'text' };
}
