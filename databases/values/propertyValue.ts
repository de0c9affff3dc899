import { parseStoredDate, storedHasTime } from './calendar';
import { asList, dateValue, pageValue, personValue, type ComputedValue, type PersonValue } from './computedValue';
import { optionById } from './options';
import { isDateRecord, type FileRecord, type PropertyRecord, type RowRecord } from './records';
import { uniqueIdText } from './uniqueId';

/** What reading stored values needs from the database store: known persons and live rows. */
export interface ValueLookups {
  /** The person with an id, or undefined when unknown. */
  person(id: string): { readonly id: string; readonly name: string } | undefined;
  /** The row record of a page that exists and is not in the trash, else undefined. */
  row(id: string): Pick<RowRecord, 'id' | 'title'> | undefined;
}

function person(lookups: ValueLookups, id: string): PersonValue {
  return personValue(id, lookups.person(id)?.name ?? 'Unknown');
}

function nonEmptyText(v: unknown): ComputedValue {
  return typeof v === 'string' && v !== '' ? v : null;
}

function numberValue(v: unknown): ComputedValue {
  return typeof v === 'number' && Number.isFinite(v) ? v : null;
}

// A table repeats the same few dates: a date without an end is one value per stored text, made
// once and shared (values are never changed), so reading one makes nothing new.
const DATE_MEMO_LIMIT = 4096;
const datesByText = new Map<string, ComputedValue>();

function dateFromText(text: string): ComputedValue {
  let v = datesByText.get(text);
  if (v === undefined) {
    const start = parseStoredDate(text);
    v = start === undefined ? null : dateValue(start, null, storedHasTime(text));
    if (datesByText.size >= DATE_MEMO_LIMIT) datesByText.clear();
    datesByText.set(text, v);
  }
  return v;
}

function storedDateValue(v: unknown): ComputedValue {
  if (!isDateRecord(v)) return null;
  if (typeof v.end !== 'string') return dateFromText(v.start);
  const start = parseStoredDate(v.start);
  if (start === undefined) return null;
  const end = parseStoredDate(v.end) ?? null;
  return dateValue(start, end, storedHasTime(v.start));
}

function strings(v: unknown): string[] {
  return asList(v).filter((x): x is string => typeof x === 'string');
}

/**
 * The computed value of a stored property of a row. Formula and rollup values come from
 * the formula computer, so they read as empty here.
 */
export function propertyValue(row: RowRecord, property: PropertyRecord, lookups: ValueLookups): ComputedValue {
  const v = row.values[property.id];
  switch (property.type) {
    case 'title':
      return row.title;
    case 'text':
    case 'url':
    case 'email':
    case 'phone':
      return nonEmptyText(v);
    case 'number':
      return numberValue(v);
    case 'checkbox':
      return v === true;
    case 'select':
    case 'status':
      return optionById(property, v)?.name ?? null;
    case 'multi_select':
      return strings(v).flatMap((id) => {
        const o = optionById(property, id);
        return o ? [o.name] : [];
      });
    case 'date':
      return storedDateValue(v);
    case 'files':
      return asList(v).flatMap((f) =>
        typeof f === 'object' && f !== null && typeof (f as FileRecord).name === 'string' ? [(f as FileRecord).name] : [],
      );
    case 'person':
      return strings(v).map((id) => person(lookups, id));
    case 'created_by':
      return row.createdBy ? person(lookups, row.createdBy) : null;
    case 'last_edited_by':
      return row.editedBy ? person(lookups, row.editedBy) : null;
    case 'created_time':
      return dateValue(row.createdAt, null, true);
    case 'last_edited_time':
      return dateValue(row.updatedAt, null, true);
    case 'unique_id': {
      if (typeof v !== 'number') return null;
      const prefix = property.uniqueId?.prefix;
      return typeof prefix === 'string' && prefix !== '' ? uniqueIdText(property, v) : v;
    }
    case 'relation':
      return strings(v).flatMap((id) => {
        const r = lookups.row(id);
        return r ? [pageValue(r.id, r.title)] : [];
      });
    case 'rollup':
    case 'formula':
    case 'button':
      return null;
    default: {
      const never: never = property.type;
      return never;
    }
  }
}

/**
 * Reads one stored property across many rows: the same values as `propertyValue`, with the
 * type decided once instead of on every row for the types formulas read most.
 */
export function valueReader(property: PropertyRecord, lookups: ValueLookups): (row: RowRecord) => ComputedValue {
  const id = property.id;
  switch (property.type) {
    case 'title':
      return (row) => row.title;
    case 'number':
      return (row) => numberValue(row.values[id]);
    case 'checkbox':
      return (row) => row.values[id] === true;
    case 'date':
      return (row) => storedDateValue(row.values[id]);
    case 'text':
    case 'url':
    case 'email':
    case 'phone':
      return (row) => nonEmptyText(row.values[id]);
    default:
      return (row) => propertyValue(row, property, lookups);
  }
}
