import { describe, expect, it } from 'vitest';
import { runInTimeZone } from '../../tests/timeZone';
import {
  addDays, addMonths, dateSpan, dayDifference, localInstant, parseStoredDate, startOfDay, startOfWeek, toStoredDate,
} from './index';

// A zone with daylight saving, so day arithmetic meets 23- and 25-hour days; set before
// the tables below build their instants.
runInTimeZone('America/New_York');

const at = (text: string) => parseStoredDate(text) as number;

describe('stored date strings', () => {
  it.each([
    ['2026-03-01', '2026-03-01'],
    ['2026-03-01T09:05', '2026-03-01T09:05'],
    ['2026-03-01 09:05', '2026-03-01T09:05'],
    ['2026-13-01', '2027-01-01'],
    ['2026-02-30', '2026-03-02'],
    ['2026-01-32T10:00', '2026-02-01T10:00'],
    ['0050-06-15', '0050-06-15'],
  ])('%s reads as %s', (text, stored) => {
    const t = parseStoredDate(text);
    expect(t).toBeDefined();
    expect(toStoredDate(t as number, text.length > 10)).toBe(stored);
  });

  it.each(['', '2026-3-01', '2026-03-01T9:05', '2026-03-01T09:05:00', '2026-03-01Z', ' 2026-03-01', '2026/03/01'])(
    '%j is not a stored date', (text) => {
      expect(parseStoredDate(text)).toBeUndefined();
    },
  );

  it('means local midnight or local time', () => {
    expect(new Date(at('2026-03-08')).getHours()).toBe(0);
    expect(at('2026-03-08T10:30')).toBe(new Date(2026, 2, 8, 10, 30).getTime());
  });
});

describe('calendar arithmetic', () => {
  it.each([
    ['2026-01-31T08:00', 1, '2026-02-28T08:00'],
    ['2028-01-31', 1, '2028-02-29'],
    ['2026-03-31', -1, '2026-02-28'],
    ['2026-12-15', 1, '2027-01-15'],
    ['2026-05-31', -15, '2025-02-28'],
  ])('addMonths(%s, %i) is %s', (from, n, to) => {
    expect(toStoredDate(addMonths(at(from), n), from.length > 10)).toBe(to);
  });

  it('addDays keeps the local time across daylight-saving changes', () => {
    // 8 March 2026 has 23 hours in New York; 1 November 25.
    expect(toStoredDate(addDays(at('2026-03-07T12:00'), 1), true)).toBe('2026-03-08T12:00');
    expect(toStoredDate(addDays(at('2026-11-01T00:00'), 1), true)).toBe('2026-11-02T00:00');
    expect(addDays(at('2026-03-08'), 1) - at('2026-03-08')).toBe(23 * 3600_000);
    expect(dayDifference(at('2026-11-02'), at('2026-11-01T23:59'))).toBe(1);
    expect(dayDifference(at('2026-03-01'), at('2026-04-01T06:00'))).toBe(-31);
  });

  it('startOfDay and startOfWeek go back to midnight, Monday', () => {
    expect(toStoredDate(startOfDay(at('2026-03-08T15:45')), true)).toBe('2026-03-08T00:00');
    // Sunday 8 March belongs to the week of Monday 2 March; a Monday is its own week.
    expect(toStoredDate(startOfWeek(at('2026-03-08T15:45')), true)).toBe('2026-03-02T00:00');
    expect(toStoredDate(startOfWeek(at('2026-03-09T15:45')), true)).toBe('2026-03-09T00:00');
  });
});

describe('dateSpan', () => {
  it.each([
    [{ start: '2026-03-01', end: '2026-03-03' }, '2026-03-01T00:00', new Date(2026, 2, 3, 23, 59, 59, 999).getTime()],
    [{ start: '2026-03-01T10:00' }, '2026-03-01T10:00', new Date(2026, 2, 1, 10, 0).getTime()],
    [{ start: '2026-03-01', end: 'soon' }, '2026-03-01T00:00', new Date(2026, 2, 1, 23, 59, 59, 999).getTime()],
    [{ start: '2026-03-07', end: '2026-03-08' }, '2026-03-07T00:00', new Date(2026, 2, 8, 23, 59, 59, 999).getTime()],
  ])('%j', (record, start, end) => {
    expect(dateSpan(record)).toEqual({ start: at(start), end });
  });

  it('gives nothing for an unreadable start', () => {
    expect(dateSpan({ start: 'March' })).toBeUndefined();
  });

  it('treats the end of a timed range by its own time', () => {
    expect(dateSpan({ start: '2026-03-01', end: '2026-03-02T08:15' })?.end).toBe(localInstant(2026, 3, 2, 8, 15));
  });
});
