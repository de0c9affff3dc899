import { isTruthyWord, type DateRecord } from '../values';
import { dateOrRangeFromText } from './dateOrRange';
import { splitParts, type ColumnType } from './inferColumn';

/** A stored value made from a CSV cell. */
export type CellValue = number | true | string | readonly string[] | DateRecord;

const NUMBER_NOISE = /[$€£¥₹₩,%\s]/g;

function numberCell(text: string, percent: boolean): number | undefined {
  // A plain number needs no cleaning: any noise character makes Number() fail.
  const plain = Number(text);
  if (Number.isFinite(plain)) return plain;
  const digits = text.replace(NUMBER_NOISE, '');
  // Number('') is 0, but a cell of symbols alone holds no number.
  const n = digits === '' ? NaN : Number(digits);
  if (!Number.isFinite(n)) return undefined;
  return percent && text.endsWith('%') ? n / 100 : n;
}

/**
 * The stored value of a CSV cell in a column of the given type, or undefined for none;
 * optionId gives the id of the option with a name, making it when needed.
 */
export function convertCell(column: ColumnType, text: string, optionId: (name: string) => string): CellValue | undefined {
  const s = text.trim();
  if (s === '') return undefined;
  switch (column.type) {
    case 'number':
      return numberCell(s, column.format === 'percent');
    case 'checkbox':
      return isTruthyWord(s) ? true : undefined;
    case 'date':
      return dateOrRangeFromText(s);
    case 'select':
      return optionId(s);
    case 'multi_select': {
      const ids = splitParts(s).map(optionId);
      return ids.length > 0 ? ids : undefined;
    }
    case 'text':
    case 'url':
    case 'email':
      return s;
    default: {
      const never: never = column;
      return never;
    }
  }
}
