import { isTruthyWord, type DateRecord } from '../values';
import { isSpaceCode } from './cellShapes';
import { dateOrRangeFromText } from './dateOrRange';
import type { ColumnType } from './inferColumns';
import { splitParts } from './ListGuess';

/** A stored value made from a CSV cell. */
export type CellValue = number | true | string | readonly string[] | DateRecord;

/** Turns one cell of a column into its stored value, or undefined for none. */
export type CellConverter = (text: string) => CellValue | undefined;

const NUMBER_NOISE = /[$€£¥₹₩,%\s]/g;
// Up to this many digits the value is an exact integer over an exact power of ten, so their
// quotient is the correctly rounded number, as Number() reads it.
const EXACT_DIGITS = 15;
const POWERS_OF_TEN = Array.from({ length: EXACT_DIGITS + 1 }, (_, k) => 10 ** k);

function isNoise(c: number): boolean {
  return (
    c === 0x24 || c === 0x2c || c === 0x25 || c === 0x20ac || c === 0xa3 || c === 0xa5 || c === 0x20b9 || c === 0x20a9 ||
    isSpaceCode(c)
  );
}

// The number left once currency symbols, commas, percent signs and spaces are removed;
// other texts (exponents, a sign after the digits, long mantissas) go through Number().
function numberCell(text: string, percent: boolean): number | undefined {
  let negative = false;
  let mantissa = 0;
  let digits = 0;
  let decimals = -1;
  let kept = 0;
  let plain = true;
  for (let i = 0; i < text.length && plain; i++) {
    const c = text.charCodeAt(i);
    if (c >= 0x30 && c <= 0x39) {
      mantissa = mantissa * 10 + (c - 0x30);
      digits++;
      if (decimals >= 0) decimals++;
      kept++;
    } else if (c === 0x2e && decimals < 0) {
      decimals = 0;
      kept++;
    } else if ((c === 0x2d || c === 0x2b) && kept === 0) {
      negative = c === 0x2d;
      kept++;
    } else if (!isNoise(c)) plain = false;
  }
  let n: number;
  if (plain && digits <= EXACT_DIGITS) {
    if (digits === 0) return undefined;
    const magnitude = decimals > 0 ? mantissa / (POWERS_OF_TEN[decimals] as number) : mantissa;
    n = negative ? -magnitude : magnitude;
  } else {
    const cleaned = text.replace(NUMBER_NOISE, '');
    // Number('') is 0, but a cell of symbols alone holds no number.
    n = cleaned === '' ? NaN : Number(cleaned);
    if (!Number.isFinite(n)) return undefined;
  }
  return percent && text.endsWith('%') ? n / 100 : n;
}

// Columns repeat their values: each distinct cell is read once.
function remembered<T>(read: (s: string) => T): (s: string) => T {
  const known = new Map<string, T>();
  return (s) => {
    let value = known.get(s);
    if (value === undefined && !known.has(s)) {
      value = read(s);
      known.set(s, value);
    }
    return value as T;
  };
}

function listIds(optionId: (name: string) => string): (s: string) => readonly string[] | undefined {
  const id = remembered(optionId);
  return remembered((s) => {
    const ids = splitParts(s).map(id);
    // Rows with the same cell share the list, so nobody may change it.
    return ids.length > 0 ? Object.freeze(ids) : undefined;
  });
}

function typed(column: ColumnType, optionId: (name: string) => string): (s: string) => CellValue | undefined {
  switch (column.type) {
    case 'number': {
      const percent = column.format === 'percent';
      return (s) => numberCell(s, percent);
    }
    case 'checkbox':
      return remembered((s) => (isTruthyWord(s) ? true : undefined));
    case 'date':
      return dateOrRangeFromText;
    case 'select':
      return remembered(optionId);
    case 'multi_select':
      return listIds(optionId);
    case 'text':
    case 'url':
    case 'email':
      return (s) => s;
    default: {
      const never: never = column;
      return never;
    }
  }
}

/**
 * The reader of one column's cells into stored values: a blank cell gives none, the rest
 * are read by the column's type. optionId gives the id of the option with a name, making
 * it when needed; it is asked once per distinct name.
 */
export function cellConverter(column: ColumnType, optionId: (name: string) => string): CellConverter {
  const read = typed(column, optionId);
  return (text) => {
    const s = text.trim();
    return s === '' ? undefined : read(s);
  };
}
