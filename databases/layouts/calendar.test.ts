import { describe, expect, it, vi } from 'vitest';
import { toStoredDate, type PropertyRecord, type RowRecord } from '../values';
import { calendarDrop, calendarRows, dayEntries, dayNumber, monthGrid, monthHeading, shiftMonth, weekdayHeadings } from './calendarGrid';
import { rowSpan } from './rowSpan';

// Daylight saving starts in Berlin on 29 March 2026 and ends on 25 October.
vi.hoisted(() => {
  process.env.TZ = 'Europe/Berlin';
});

const day = (t: number) => toStoredDate(t);
const date: PropertyRecord = { id: 'd', name: 'Date', type: 'date', order: 'a' };
const until: PropertyRecord = { id: 'e', name: 'Until', type: 'date', order: 'b' };
const created: PropertyRecord = { id: 'c', name: 'Created', type: 'created_time', order: 'c' };

function row(title: string, values: Record<string, unknown> = {}): RowRecord {
  const at = new Date(2026, 2, 4, 9, 15).getTime();
  return { id: title, databaseId: 'db', title, icon: null, cover: null, createdAt: at, updatedAt: at, createdBy: null, editedBy: null, values };
}

describe('month grid', () => {
  it.each([
    // year, month (0-11), week start, weekends shown → columns, first day, weeks
    [2026, 1, 0, true, 7, '2026-02-01', 4], // February starting on a Sunday fills four rows exactly
    [2026, 1, 1, true, 7, '2026-01-26', 5],
    [2026, 2, 1, false, 5, '2026-02-23', 6], // a month starting on Sunday, Monday weeks, weekends hidden
    [2026, 2, 0, false, 5, '2026-03-01', 5], // weekends hidden: the first shown day is Monday the 2nd
    [2026, 4, 0, true, 7, '2026-04-26', 6],
    [2026, 7, 6, true, 7, '2026-08-01', 5], // a Saturday week start on a month starting on Saturday
  ] as const)('%i-%i from weekday %i (weekends %s)', (year, month, weekStart, weekends, columns, first, weeks) => {
    const grid = monthGrid(year, month, weekStart, weekends);
    expect(grid.columns).toHaveLength(columns);
    expect(day(grid.start)).toBe(first);
    expect(grid.weeks).toHaveLength(weeks);
    if (!weekends) expect(grid.columns).not.toContain(0);
    if (!weekends) expect(grid.columns).not.toContain(6);
    // Every shown day is a local midnight, also across the daylight-saving change.
    for (const week of grid.weeks) for (const d of week) expect(new Date(d).getHours()).toBe(0);
  });

  it('leaves out weekend days from the weeks, not just the headings', () => {
    const grid = monthGrid(2026, 2, 1, false);
    expect(grid.weeks[0]!.map(day)).toEqual(['2026-02-23', '2026-02-24', '2026-02-25', '2026-02-26', '2026-02-27']);
    expect(grid.weeks[4]!.map(day)).toEqual(['2026-03-23', '2026-03-24', '2026-03-25', '2026-03-26', '2026-03-27']);
    expect(grid.weeks[5]!.map(day)).toEqual(['2026-03-30', '2026-03-31', '2026-04-01', '2026-04-02', '2026-04-03']);
  });

  it('names months, weekdays and days in the locale and steps across years', () => {
    const grid = monthGrid(2026, 2, 1, true);
    expect(monthHeading(grid, 'en-US')).toBe('March 2026');
    expect(weekdayHeadings(grid, 'en-US')).toEqual(['Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat', 'Sun']);
    expect(weekdayHeadings(grid, 'de-DE')[0]).toBe('Mo');
    expect(grid.weeks[0]!.map(dayNumber)).toEqual(['23', '24', '25', '26', '27', '28', 'Mar 1']);
    expect(shiftMonth(2026, 0, -1)).toEqual({ year: 2025, month: 11 });
    expect(shiftMonth(2026, 11, 1)).toEqual({ year: 2027, month: 0 });
  });
});

describe('rows on days', () => {
  const listed = (year: number, month: number, rows: RowRecord[], end?: PropertyRecord) => {
    const grid = monthGrid(year, month, 1, true);
    const result = calendarRows(grid, rows, (r) => rowSpan(r, date, end));
    const days = new Map<string, string[]>();
    for (const [d, list] of result.byDay) for (const r of list) days.set(r.title, [...(days.get(r.title) ?? []), day(d)]);
    return { days, undated: result.undated.map((r) => r.title) };
  };

  it('shows a span on every day in both months it crosses', () => {
    const rows = [row('trip', { d: { start: '2026-03-30', end: '2026-04-02' } })];
    expect(listed(2026, 2, rows).days.get('trip')).toEqual(['2026-03-30', '2026-03-31', '2026-04-01', '2026-04-02']);
    expect(listed(2026, 3, rows).days.get('trip')).toEqual(['2026-03-30', '2026-03-31', '2026-04-01', '2026-04-02']);
    expect(listed(2026, 5, rows).days.get('trip')).toBeUndefined();
  });

  it('ends a span whose end is before its start on its start day, so the row still shows', () => {
    const rows = [
      row('backwards', { d: { start: '2026-03-10', end: '2026-03-05' } }),
      row('early end', { d: { start: '2026-03-12T15:00' }, e: { start: '2026-03-01' } }),
      row('later end', { d: { start: '2026-03-12' }, e: { start: '2026-03-13' } }),
    ];
    const { days, undated } = listed(2026, 2, rows, until);
    expect(days.get('backwards')).toEqual(['2026-03-10']);
    expect(days.get('early end')).toEqual(['2026-03-12']);
    expect(days.get('later end')).toEqual(['2026-03-12', '2026-03-13']);
    expect(undated).toEqual([]);
  });

  it('counts rows without a readable date as undated, and a long span walks only the grid', () => {
    const rows = [row('none'), row('junk', { d: { start: 'soon' } }), row('ages', { d: { start: '0001-01-01', end: '9999-12-31' } })];
    const { days, undated } = listed(2026, 2, rows);
    expect(undated).toEqual(['none', 'junk']);
    expect(days.get('ages')).toHaveLength(42);
  });

  it('dates created-time rows by their instant', () => {
    expect(rowSpan(row('r'), created)).toEqual({ start: new Date(2026, 2, 4, 9, 15).getTime(), end: new Date(2026, 2, 4, 9, 15).getTime(), timed: true });
    expect(rowSpan(row('r', { d: { start: '2026-03-04T08:00' } }), date)?.timed).toBe(true);
  });

  it('lists three entries and "<n> more"', () => {
    const four = ['a', 'b', 'c', 'd'].map((t) => row(t));
    expect(dayEntries(four)).toEqual({ shown: four.slice(0, 3), more: '1 more' });
    expect(dayEntries(four.slice(0, 3)).more).toBeNull();
  });
});

describe('dropping on a day', () => {
  const at = (text: string) => new Date(`${text}T00:00`).getTime();

  it.each([
    ['moves a span by the days between, into the next month', { start: '2026-03-30', end: '2026-04-02' }, '2026-03-31', '2026-04-02', { start: '2026-04-01', end: '2026-04-04' }],
    ['keeps times across the daylight-saving change', { start: '2026-03-27T10:00', end: '2026-03-28T18:30' }, '2026-03-27', '2026-03-30', { start: '2026-03-30T10:00', end: '2026-03-31T18:30' }],
    ['moves backwards and keeps the reminder', { start: '2026-04-03', reminder: '1d' }, '2026-04-03', '2026-03-28', { start: '2026-03-28', reminder: '1d' }],
    ['changes nothing on the same day', { start: '2026-03-10' }, '2026-03-10', '2026-03-10', null],
  ] as const)('%s', (_, record, source, target, expected) => {
    expect(calendarDrop(record, at(source), at(target))).toEqual(expected);
  });

  it('gives an undated row the day it is dropped on', () => {
    expect(calendarDrop(undefined, 'undated', at('2026-03-29'))).toEqual({ start: '2026-03-29' });
  });
});
