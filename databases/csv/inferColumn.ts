import { isEmail, isTruthyWord, normaliseLink, type NumberFormatId } from '../values';
import { dateOrRangeFromText } from './dateOrRange';

/** The property type and settings a CSV column is read as. */
export type ColumnType =
  | { readonly type: 'text' | 'checkbox' | 'date' | 'url' | 'email' }
  | { readonly type: 'number'; readonly format: NumberFormatId }
  | { readonly type: 'select' | 'multi_select'; readonly options: readonly string[] };

/** Number cells as written in spreadsheets: a sign, a currency symbol, digit groups, decimals, a percent sign. */
export const CSV_NUMBER = /^[-+]?[$€£¥₹₩]?\s?[-+]?(\d{1,3}(,\d{3})+|\d+)(\.\d+)?\s?%?$/;

/** The most options a select or multi-select column is given; a column with more is a column of codes or names, kept as text. */
export const MAX_INFERRED_OPTIONS = 200;

const FALSY_WORDS: ReadonlySet<string> = new Set(['false', 'no', 'n', '0', 'unchecked', '']);
const PART_SEPARATOR = /\s*,\s*/;
const MAX_OPTION_LENGTH = 40;
const LINK_START = /^https?:\/\//i;
const DIGIT = /\d/;
const DIGIT_GROUP = /\d,\d{3}/;
// Links the platform's URL parser is certain to accept as http or https: a host of plain
// labels whose last label starts with a letter (so it is never read as an IP address), no
// encoded labels, then printable characters. Anything else takes the full check.
const PLAIN_LINK = /^https?:\/\/(?:[A-Za-z0-9-]+\.)*[A-Za-z][A-Za-z0-9-]*(?:[/?#][!-~]*)?$/i;
// A part of a comma list that reads as a sentence rather than a tag: a line break, more than
// four words, or sentence punctuation at its end.
const SENTENCE_PART = /[\n\r]|(?:\S+\s+){4}\S|[.!?]$/;
// Cells checked first, spread over the column, so that a type most cells fail is dropped
// before the whole column is read.
const SAMPLE = 32;

// One pass over the cells: a percent sign anywhere decides at once; otherwise the first
// currency in the order dollar, euro, pound, then digit groups.
function numberFormat(cells: readonly string[]): NumberFormatId {
  let dollar = false;
  let euro = false;
  let pound = false;
  let grouped = false;
  for (const c of cells) {
    if (c.endsWith('%')) return 'percent';
    if (isDigits(c)) continue;
    dollar ||= c.includes('$');
    euro ||= c.includes('€');
    pound ||= c.includes('£');
    grouped ||= DIGIT_GROUP.test(c);
  }
  if (dollar) return 'dollar';
  if (euro) return 'euro';
  if (pound) return 'pound';
  return grouped ? 'number_commas' : 'number';
}

function isDigits(v: string): boolean {
  for (let i = 0; i < v.length; i++) {
    const c = v.charCodeAt(i);
    if (c < 0x30 || c > 0x39) return false;
  }
  return v.length > 0;
}

function isNumberCell(v: string): boolean {
  return isDigits(v) || CSV_NUMBER.test(v);
}

// Whether every value passes: a sample first, then all of them in order.
function all(values: readonly string[], test: (v: string) => boolean): boolean {
  const step = Math.max(1, Math.floor(values.length / SAMPLE));
  for (let i = 0; i < values.length; i += step) if (!test(values[i] as string)) return false;
  for (const v of values) if (!test(v)) return false;
  return true;
}

// Columns repeat their values: each distinct value is checked once.
function remembered(test: (v: string) => boolean): (v: string) => boolean {
  const known = new Map<string, boolean>();
  return (v) => {
    let ok = known.get(v);
    if (ok === undefined) {
      ok = test(v);
      known.set(v, ok);
    }
    return ok;
  };
}

function isDateCell(v: string): boolean {
  return v.length >= 6 && DIGIT.test(v) && dateOrRangeFromText(v) !== undefined;
}

/** Whether a trimmed cell is a link a url column accepts. */
export function isLinkCell(v: string): boolean {
  if (!LINK_START.test(v)) return false;
  return (PLAIN_LINK.test(v) && !/xn--/i.test(v)) || normaliseLink(v) !== undefined;
}

function isCheckboxColumn(cells: readonly string[], values: readonly string[]): boolean {
  let truthy = false;
  for (const cell of cells) {
    if (isTruthyWord(cell)) truthy = true;
    else if (!FALSY_WORDS.has(cell.trim().toLowerCase())) return false;
  }
  return truthy && !values.every(isDigits);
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

// Tags, unless the parts read as sentences (free notes), or every listed cell is a pair whose
// first and second halves never meet, as in "Smith, John" or "Lisbon, Portugal".
function multiSelectOptions(values: readonly string[]): string[] | undefined {
  if (!values.some((v) => v.includes(','))) return undefined;
  const seen = new Set<string>();
  const firsts = new Set<string>();
  const seconds = new Set<string>();
  // Cells repeat: each distinct cell is split once, and only its part count is needed again.
  const partCounts = new Map<string, number>();
  let parts = 0;
  let pairs = 0;
  let onlyPairs = true;
  for (const v of values) {
    const known = partCounts.get(v);
    if (known !== undefined) {
      parts += known;
      continue;
    }
    const cellParts = splitParts(v);
    partCounts.set(v, cellParts.length);
    for (const part of cellParts) {
      if (part.length > MAX_OPTION_LENGTH || SENTENCE_PART.test(part)) return undefined;
      seen.add(part);
      if (seen.size > MAX_INFERRED_OPTIONS) return undefined;
    }
    parts += cellParts.length;
    if (!v.includes(',')) continue;
    if (cellParts.length === 2) {
      pairs++;
      firsts.add(cellParts[0] as string);
      seconds.add(cellParts[1] as string);
    } else onlyPairs = false;
  }
  if (seen.size > Math.max(8, parts / 2)) return undefined;
  if (onlyPairs && pairs >= 4 && ![...firsts].some((f) => seconds.has(f))) return undefined;
  return [...seen];
}

function selectOptions(values: readonly string[]): string[] | undefined {
  if (values.length < 3) return undefined;
  const options = distinctWithin(values, Math.min(MAX_INFERRED_OPTIONS, Math.max(3, Math.ceil(values.length / 3))));
  return options && options.length < values.length ? options : undefined;
}

/** The type a CSV column is read as, from all its cells below the header, by the first rule that fits. */
export function inferColumn(cells: readonly string[]): ColumnType {
  const values: string[] = [];
  for (const cell of cells) {
    const v = cell.trim();
    if (v !== '') values.push(v);
  }
  if (values.length === 0) return { type: 'text' };
  if (all(values, isNumberCell)) return { type: 'number', format: numberFormat(values) };
  if (isCheckboxColumn(cells, values)) return { type: 'checkbox' };
  if (all(values, remembered(isDateCell))) return { type: 'date' };
  if (all(values, isLinkCell)) return { type: 'url' };
  if (all(values, remembered(isEmail))) return { type: 'email' };
  const multi = multiSelectOptions(values);
  if (multi) return { type: 'multi_select', options: multi };
  const single = selectOptions(values);
  if (single) return { type: 'select', options: single };
  return { type: 'text' };
}
