import { addDays, dayDifference, localInstant, parseStoredDate, storedHasTime, toStoredDate, type DateRecord } from '../values';
import { monthGrid } from '../layouts';

/** Which end of a date value a field or a pick is about. */
export type DateEnd = 'start' | 'end';

/** The time part new times start with. */
export const DEFAULT_TIME = 'T09:00';

const dayOf = (stored: string): string => stored.slice(0, 10);
const timeOf = (stored: string | null | undefined): string => (stored && storedHasTime(stored) ? stored.slice(10) : '');
const hasEnd = (value: DateRecord): value is DateRecord & { end: string } => typeof value.end === 'string' && value.end !== '';

/** Whether a date value carries a time of day. */
export function valueHasTime(value: DateRecord | null): boolean {
  return value !== null && storedHasTime(value.start);
}

/** The stored date of a day with the time part an end keeps: its own, else 09:00 when the value has times. */
function withTimeOf(day: string, value: DateRecord | null, end: DateEnd): string {
  const own = timeOf(end === 'start' ? value?.start : value?.end);
  return day + (own || (valueHasTime(value) ? DEFAULT_TIME : ''));
}

function put(value: DateRecord, start: string, end: string | null): DateRecord {
  const next: DateRecord = { ...value, start, end };
  if (end === null) delete (next as { end?: unknown }).end;
  return next;
}

/** Sets one end to a typed day, keeping that end's time; the end only changes on a value that has one. */
export function setDay(value: DateRecord | null, end: DateEnd, day: string): DateRecord | null {
  if (parseStoredDate(day) === undefined || storedHasTime(day)) return value;
  if (end === 'start') return value ? put(value, withTimeOf(day, value, 'start'), hasEnd(value) ? value.end : null) : { start: day };
  if (!value || !hasEnd(value)) return value;
  return put(value, value.start, withTimeOf(day, value, 'end'));
}

/** Sets one end's time of day ("HH:MM"); the end only when it exists. */
export function setTime(value: DateRecord | null, end: DateEnd, time: string): DateRecord | null {
  if (!value || !/^\d{2}:\d{2}$/.test(time)) return value;
  if (end === 'start') return put(value, `${dayOf(value.start)}T${time}`, hasEnd(value) ? value.end : null);
  if (!hasEnd(value)) return value;
  return put(value, value.start, `${dayOf(value.end)}T${time}`);
}

/**
 * A day picked in the month grid. Without a value it becomes the value; without an end it
 * replaces the start. With a range the picks alternate: an end before the start swaps in as the
 * new start (the old start day becoming the end), a start after the end moves the end along.
 * Returns the new value and which end the next pick chooses.
 */
export function pickDay(value: DateRecord | null, day: string, choosing: DateEnd): { value: DateRecord; next: DateEnd } {
  if (!value) return { value: { start: day }, next: 'start' };
  if (!hasEnd(value)) return { value: put(value, withTimeOf(day, value, 'start'), null), next: 'start' };
  const startDay = dayOf(value.start);
  const endDay = dayOf(value.end);
  if (choosing === 'end') {
    const [start, end] = day < startDay ? [day, startDay] : [startDay, day];
    return { value: put(value, withTimeOf(start, value, 'start'), withTimeOf(end, value, 'end')), next: 'start' };
  }
  const end = day > endDay ? day : endDay;
  return { value: put(value, withTimeOf(day, value, 'start'), withTimeOf(end, value, 'end')), next: 'end' };
}

/** The "End date" switch: on copies the start as the end, off removes the end. */
export function switchEnd(value: DateRecord, on: boolean): DateRecord {
  return put(value, value.start, on ? value.start : null);
}

/** The "Include time" switch: on gives both ends 09:00 after their day, off keeps only their days. */
export function switchTime(value: DateRecord, on: boolean): DateRecord {
  const at = (stored: string) => dayOf(stored) + (on ? DEFAULT_TIME : '');
  return put(value, at(value.start), hasEnd(value) ? at(value.end) : null);
}

/** One day of the date editor's month grid, as the grid shows it. */
export interface GridDay {
  /** Local midnight. */
  readonly at: number;
  readonly day: string;
  readonly outside: boolean;
  readonly today: boolean;
  readonly selected: boolean;
  /** Strictly between the start and the end. */
  readonly between: boolean;
}

/** The six weeks of a month (0–11) from the week start, marked against today and the value. */
export function monthDays(year: number, month: number, weekStart: number, value: DateRecord | null, now: number): GridDay[] {
  const first = monthGrid(year, month, weekStart, true).start;
  const start = value ? dayOf(value.start) : null;
  const end = value && hasEnd(value) ? dayOf(value.end) : null;
  return Array.from({ length: 42 }, (_, i) => {
    const at = addDays(first, i);
    const day = toStoredDate(at);
    return {
      at,
      day,
      outside: new Date(at).getMonth() !== month,
      today: dayDifference(at, now) === 0,
      selected: day === start || day === end,
      between: start !== null && end !== null && day > start && day < end,
    };
  });
}

/** The month a value's start falls in, else the month of now. */
export function monthOf(value: DateRecord | null, now: number): { year: number; month: number } {
  const t = (value && parseStoredDate(value.start)) ?? now;
  const d = new Date(t);
  return { year: d.getFullYear(), month: d.getMonth() };
}

/** The first of a month as a local instant, for headings. */
export function firstOfMonth(year: number, month: number): number {
  return localInstant(year, month + 1, 1);
}
