import { parseStoredDate, toStoredDate } from './calendar';
import { isDateValue, type ComputedValue, type DateValue } from './computedValue';
import { formatNumber } from './numberFormat';
import { isDateRecord, type FileRecord, type PropertyRecord, type RowRecord } from './records';
import { valueText } from './valueText';

/** Where export reads computed values from: the formula computer of the current workspace version. */
export interface ValueSource {
  /** The computed value of a property of a row. */
  value(row: RowRecord, property: PropertyRecord): ComputedValue;
}

const spaced = (stored: string): string => stored.replace('T', ' ');

function dateExportText(v: DateValue): string {
  const start = spaced(toStoredDate(v.start, v.time));
  return v.end === null ? start : `${start} → ${spaced(toStoredDate(v.end, v.time))}`;
}

function fileText(f: unknown): string | undefined {
  if (typeof f !== 'object' || f === null) return undefined;
  const { src, name } = f as Partial<FileRecord>;
  if (typeof src !== 'string') return undefined;
  return src.startsWith('local:') ? (name ?? '') : src;
}

/** The plain text an export writes for a cell (CSV, Markdown, HTML and exported row properties). */
export function exportText(source: ValueSource, row: RowRecord, property: PropertyRecord): string {
  const v = row.values[property.id];
  switch (property.type) {
    case 'title':
      return row.title;
    case 'checkbox':
      return v === true ? 'Yes' : 'No';
    case 'number':
      return typeof v === 'number' ? formatNumber(v, property.number) : '';
    case 'date':
      if (!isDateRecord(v) || parseStoredDate(v.start) === undefined) return '';
      return typeof v.end === 'string' && v.end !== '' ? `${spaced(v.start)} → ${spaced(v.end)}` : spaced(v.start);
    case 'files':
      return (Array.isArray(v) ? v : []).flatMap((f) => fileText(f) ?? []).join(', ');
    case 'created_time':
      return spaced(toStoredDate(row.createdAt, true));
    case 'last_edited_time':
      return spaced(toStoredDate(row.updatedAt, true));
    case 'button':
      return '';
    default: {
      const computed = source.value(row, property);
      return isDateValue(computed) ? dateExportText(computed) : valueText(computed);
    }
  }
}
