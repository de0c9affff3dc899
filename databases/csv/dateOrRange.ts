import { parseDateText, type DateRecord } from '../values';

const ARROW = /\s*(?:→|->)\s*/;

/** A date or a date range read from text such as "2026-03-01 → 2026-03-05", or undefined. */
export function dateOrRangeFromText(text: string): DateRecord | undefined {
  const [first = '', second] = text.split(ARROW, 2);
  const start = parseDateText(first);
  if (!start) return undefined;
  const end = second === undefined ? undefined : parseDateText(second);
  return end ? { start: start.start, end: end.start } : start;
}
