import { addDays, dateSpan, isDateRecord, parseStoredDate, storedHasTime, toStoredDate, type DateRecord, type PropertyRecord, type RowRecord } from '../values';

/** The instants a row covers on a calendar or timeline, and whether a time of day is meant. */
export interface RowSpan {
  readonly start: number;
  readonly end: number;
  readonly timed: boolean;
}

/** A property's stored date record on a row, or undefined when it holds none. */
export function storedDate(row: RowRecord, property: PropertyRecord | undefined): DateRecord | undefined {
  if (!property) return undefined;
  const v = row.values[property.id];
  return isDateRecord(v) && parseStoredDate(v.start) !== undefined ? v : undefined;
}

/**
 * What a row spans by a date property and, optionally, an end-date property; undefined when it
 * has no date. An end before the start ends the span on its start, so such a row is still shown.
 */
export function rowSpan(row: RowRecord, property: PropertyRecord | undefined, endProperty?: PropertyRecord): RowSpan | undefined {
  if (!property) return undefined;
  if (property.type === 'created_time' || property.type === 'last_edited_time') {
    const t = property.type === 'created_time' ? row.createdAt : row.updatedAt;
    return { start: t, end: t, timed: true };
  }
  const record = storedDate(row, property);
  const span = record && dateSpan(record);
  if (!record || !span) return undefined;
  let end = span.end;
  const endRecord = storedDate(row, endProperty);
  const endSpan = endRecord && dateSpan(endRecord);
  if (endSpan) end = endSpan.end;
  return { start: span.start, end: Math.max(span.start, end), timed: storedHasTime(record.start) };
}

/** A stored date string moved by whole calendar days, its time of day kept. */
export function shiftStoredDate(text: string, days: number): string {
  const t = parseStoredDate(text);
  if (t === undefined || days === 0) return text;
  return toStoredDate(addDays(t, days), storedHasTime(text));
}
