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

// Local-time arithmetic goes through Date objects, and a table of rows repeats the same few
// days over and over: recent answers are kept in small tables indexed by a hash of the
// arguments, each entry checked against the exact arguments before it is used.
const MEMO_SIZE = 1024;

class InstantMemo {
  private readonly instants = new Float64Array(MEMO_SIZE).fill(NaN);
  private readonly amounts = new Float64Array(MEMO_SIZE);
  private readonly results = new Float64Array(MEMO_SIZE);

  constructor(private readonly compute: (t: number, n: number) => number) {}

  get(t: number, n: number): number {
    const i = ((t / 60_000) ^ (n * 7919)) & (MEMO_SIZE - 1);
    if (this.instants[i] === t && this.amounts[i] === n) return this.results[i] as number;
    const result = this.compute(t, n);
    this.instants[i] = t;
    this.amounts[i] = n;
    this.results[i] = result;
    return result;
  }
}

const storedDates = new Map<string, number | undefined>();

/** The instant of a stored date string (local midnight or local time), or undefined when it is not one. */
export function parseStoredDate(text: string): number | undefined {
  const known = storedDates.get(text);
  if (known !== undefined || storedDates.has(text)) return known;
  const m = STORED_DATE.exec(text);
  const t = m ? localInstant(Number(m[1]), Number(m[2]), Number(m[3]), Number(m[4] ?? 0), Number(m[5] ?? 0)) : undefined;
  if (storedDates.size >= MEMO_SIZE * 4) storedDates.clear();
  storedDates.set(text, t);
  return t;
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

const dayStarts = new InstantMemo((t) => {
  const d = new Date(t);
  d.setHours(0, 0, 0, 0);
  return d.getTime();
});

/** Local midnight of the instant's day. */
export function startOfDay(t: number): number {
  return dayStarts.get(t, 0);
}

/** Monday 00:00 of the instant's week; weeks here always start on Monday. */
export function startOfWeek(t: number): number {
  const d = new Date(t);
  d.setDate(d.getDate() - ((d.getDay() + 6) % 7));
  d.setHours(0, 0, 0, 0);
  return d.getTime();
}

const daysLater = new InstantMemo((t, n) => {
  const d = new Date(t);
  d.setDate(d.getDate() + n);
  return d.getTime();
});

/** The same local time of day n calendar days later, across daylight-saving changes. */
export function addDays(t: number, n: number): number {
  return daysLater.get(t, n);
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
