import { addDays, dayDifference, daysInMonth, formatDatePattern, localInstant, toStoredDate, type DateRecord, type RowRecord } from '../values';
import { shiftStoredDate, type RowSpan } from './rowSpan';

/** A month grid: its weeks of shown day instants (local midnights) and the weekday of each column. */
export interface MonthGrid {
  readonly year: number;
  /** 0–11. */
  readonly month: number;
  /** The first day of the grid, on the week start, on or before the 1st. */
  readonly start: number;
  /** The weekday (0 Sunday … 6 Saturday) of each shown column. */
  readonly columns: readonly number[];
  /** Each week's shown days. */
  readonly weeks: readonly (readonly number[])[];
}

/** The grid of a month (0–11) from a week-start day (0 Sunday … 6 Saturday), weekends left out when hidden. */
export function monthGrid(year: number, month: number, weekStart: number, showWeekends: boolean): MonthGrid {
  const first = localInstant(year, month + 1, 1);
  const offset = (new Date(first).getDay() - weekStart + 7) % 7;
  const start = addDays(first, -offset);
  const weekCount = Math.ceil((offset + daysInMonth(year, month)) / 7);
  const all = [0, 1, 2, 3, 4, 5, 6].map((i) => (weekStart + i) % 7);
  const shown = all.map((weekday, i) => ({ weekday, i })).filter(({ weekday }) => showWeekends || (weekday !== 0 && weekday !== 6));
  const weeks = Array.from({ length: weekCount }, (_, w) => shown.map(({ i }) => addDays(start, w * 7 + i)));
  return { year, month, start, columns: shown.map(({ weekday }) => weekday), weeks };
}

/** The month n months after a year and month (0–11). */
export function shiftMonth(year: number, month: number, n: number): { year: number; month: number } {
  const m = year * 12 + month + n;
  return { year: Math.floor(m / 12), month: ((m % 12) + 12) % 12 };
}

/** The rows of each day of a grid (by day instant, in row order), and the rows without a date. */
export interface CalendarRows {
  readonly byDay: ReadonlyMap<number, readonly RowRecord[]>;
  readonly undated: readonly RowRecord[];
}

/** Lists every row on each grid day from its start day to its end day; rows without a span are undated. */
export function calendarRows(grid: MonthGrid, rows: readonly RowRecord[], spanOf: (row: RowRecord) => RowSpan | undefined): CalendarRows {
  const days = grid.weeks.length * 7;
  const slots: RowRecord[][] = Array.from({ length: days }, () => []);
  const undated: RowRecord[] = [];
  for (const row of rows) {
    const span = spanOf(row);
    if (!span) {
      undated.push(row);
      continue;
    }
    // Only the grid's days are walked, however long the span.
    const from = Math.max(0, dayDifference(span.start, grid.start));
    const to = Math.min(days - 1, dayDifference(span.end, grid.start));
    for (let i = from; i <= to; i++) slots[i]!.push(row);
  }
  const byDay = new Map<number, readonly RowRecord[]>();
  for (const week of grid.weeks) for (const day of week) byDay.set(day, slots[dayDifference(day, grid.start)]!);
  return { byDay, undated };
}

/** How many entries a day cell lists before "<n> more". */
export const DAY_LIMIT = 3;

/** A day cell's listed rows and the "<n> more" text (null when all fit). */
export function dayEntries(rows: readonly RowRecord[], limit = DAY_LIMIT): { shown: readonly RowRecord[]; more: string | null } {
  if (rows.length <= limit) return { shown: rows, more: null };
  return { shown: rows.slice(0, limit), more: `${rows.length - limit} more` };
}

/** A day cell's number: "MMM D" on the 1st of a month, else the day of the month. */
export function dayNumber(day: number): string {
  return formatDatePattern(day, new Date(day).getDate() === 1 ? 'MMM D' : 'D');
}

/** The short weekday names of the grid's columns in a locale. */
export function weekdayHeadings(grid: MonthGrid, locale: string | undefined): string[] {
  const format = new Intl.DateTimeFormat(locale, { weekday: 'short' });
  // 2023-01-01 was a Sunday.
  return grid.columns.map((weekday) => format.format(localInstant(2023, 1, 1 + weekday)));
}

/** The grid's heading: its month and year in a locale. */
export function monthHeading(grid: MonthGrid, locale: string | undefined): string {
  return new Intl.DateTimeFormat(locale, { month: 'long', year: 'numeric' }).format(localInstant(grid.year, grid.month + 1, 1));
}

/** Where a calendar entry was dragged from: the day it was listed on, or "undated". */
export type CalendarSource = number | 'undated';

/**
 * The date a row gets when one of its entries is dropped on a day: a day of its own when it had
 * none, else start and end moved by the days between, times kept; null when nothing changes.
 */
export function calendarDrop(record: DateRecord | undefined, source: CalendarSource, target: number): DateRecord | null {
  if (!record) return { start: toStoredDate(target) };
  if (source === 'undated') return null;
  const d = dayDifference(target, source);
  if (d === 0) return null;
  const end = typeof record.end === 'string' && record.end !== '' ? { end: shiftStoredDate(record.end, d) } : {};
  return { ...record, start: shiftStoredDate(record.start, d), ...end };
}
