import { parseDateText, type DateRecord } from '../values';

const ARROW = /\s*(?:→|->)\s*/;

// A column of dates repeats the same few texts: recent readings are kept, frozen since they
// are shared.
const read = new Map<string, DateRecord | undefined>();
const READ_LIMIT = 10_000;

/** A date or a date range read from text such as "2026-03-01 → 2026-03-05", or undefined. */
export function dateOrRangeFromText(text: string): DateRecord | undefined {
  const known = read.get(text);
  if (known !== undefined || read.has(text)) return known;
  const [first = '', second] = text.split(ARROW, 2);
  const start = parseDateText(first);
  const end = start && second !== undefined ? parseDateText(second) : undefined;
  const record = start ? Object.freeze(end ? { start: start.start, end: end.start } : start) : undefined;
  if (read.size >= READ_LIMIT) read.clear();
  read.set(text, record);
  return record;
}
