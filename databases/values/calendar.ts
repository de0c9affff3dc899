const STORED_DATE = /^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2}))?$/;

/** Milliseconds in a day of 24 hours. */
export const DAY_MS = 86_400_000;

/**
 * The local instant of a calendar date and time; out-of-range parts roll over like
 * calendar arithmetic (month 13 is January of the next year).
 */
export function localInstant(year: number, month: number, day: number, hours = 0, minutes = 0): number {
  const d = new Date(2000, 0, 1, 0, 0, 0, 0);
  // setFullYear, not the constructor: the constructor maps years 0–99 to 1900–1999.
  d.setFullYear(year, month - 1, day);
  d.setHours(hours, minutes, 0, 0);
  return d.getTime();
}

/** The instant of a stored date string (local midnight or local time), or undefined when it is not one. */
export function parseStoredDate(text: string): number | undefined {
  const m = STORED_DATE.exec(text);
  if (!m) return undefined;
  return localInstant(Number(m[1]), Number(m[2]), Number(m[3]), Number(m[4] ?? 0), Number(m[5] ?? 0));
}

/** Whether a stored date string carries a time of day. */
export function storedHasTime(text: string): boolean {
  return text.length > 10;
}

function pad(n: number, width = 2): string {
  return String(n).padStart(width, '0');
}

/** The stored form of an instant: YYYY-MM-DD of its local day, with "T" and HH:MM when asked. */
export function toStoredDate(t: number, withTime = false): string {
  const d = new Date(t);
  const day = `${pad(d.getFullYear(), 4)}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;
  return withTime ? `${day}T${pad(d.getHours())}:${pad(d.getMinutes())}` : day;
}

/** Local midnight of the instant's day. */
export function startOfDay(t: number): number {
  const d = new Date(t);
  d.setHours(0, 0, 0, 0);
  return d.getTime();
}

/** Monday 00:00 of the instant's week; weeks here always start on Monday. */
export function startOfWeek(t: number): number {
  const d = new Date(t);
  d.setDate(d.getDate() - ((d.getDay() + 6) % 7));
  d.setHours(0, 0, 0, 0);
  return d.getTime();
}

/** The same local time of day n calendar days later, across daylight-saving changes. */
export function addDays(t: number, n: number): number {
  const d = new Date(t);
  d.setDate(d.getDate() + n);
  return d.getTime();
}

/** n months later, the day of month clamped to the target month's last day, the time of day kept. */
export function addMonths(t: number, n: number): number {
  const d = new Date(t);
  const day = d.getDate();
  d.setDate(1);
  d.setMonth(d.getMonth() + n);
  d.setDate(Math.min(day, daysInMonth(d.getFullYear(), d.getMonth())));
  return d.getTime();
}

/** The number of days in a month (month 0–11) of a year. */
export function daysInMonth(year: number, month: number): number {
  const d = new Date(0);
  d.setUTCFullYear(year, month + 1, 0);
  return d.getUTCDate();
}

/** Calendar days from b to a, whole days even across daylight-saving changes. */
export function dayDifference(a: number, b: number): number {
  return Math.round((startOfDay(a) - startOfDay(b)) / DAY_MS);
}
