import { describe, expect, it } from 'vitest';
import { localInstant } from '../values';
import { monthDays, pickDay, setDay, setTime, switchEnd, switchTime } from './dateEditing';

describe('date editor values', () => {
  it.each([
    ['end before the start swaps', { start: '2026-03-10', end: '2026-03-20' }, '2026-03-05', 'end', { start: '2026-03-05', end: '2026-03-10' }, 'start'],
    ['end after the start', { start: '2026-03-10', end: '2026-03-20' }, '2026-03-25', 'end', { start: '2026-03-10', end: '2026-03-25' }, 'start'],
    ['start after the end moves both', { start: '2026-03-10', end: '2026-03-20' }, '2026-03-22', 'start', { start: '2026-03-22', end: '2026-03-22' }, 'end'],
    ['start inside the range', { start: '2026-03-10', end: '2026-03-20' }, '2026-03-12', 'start', { start: '2026-03-12', end: '2026-03-20' }, 'end'],
    ['no end replaces the start', { start: '2026-03-10T14:30' }, '2026-03-12', 'end', { start: '2026-03-12T14:30' }, 'start'],
    ['times stay with their ends', { start: '2026-03-10T08:00', end: '2026-03-20T17:00' }, '2026-03-05', 'end', { start: '2026-03-05T08:00', end: '2026-03-10T17:00' }, 'start'],
    ['nothing yet', null, '2026-03-12', 'start', { start: '2026-03-12' }, 'start'],
  ] as const)('picking a day: %s', (_, value, day, choosing, expected, next) => {
    expect(pickDay(value, day, choosing)).toEqual({ value: expected, next });
  });

  it('keeps the reminder through every change', () => {
    const value = { start: '2026-03-10', reminder: '1_day' };
    expect(pickDay(value, '2026-03-11', 'start').value.reminder).toBe('1_day');
    expect(switchTime(value, true).reminder).toBe('1_day');
  });

  it.each([
    ['start keeps its time', { start: '2026-03-10T14:30' }, 'start', '2026-04-01', { start: '2026-04-01T14:30' }],
    ['an end without time gets 09:00 when the value has times', { start: '2026-03-10T14:30', end: '2026-03-11' }, 'end', '2026-03-12', { start: '2026-03-10T14:30', end: '2026-03-12T09:00' }],
    ['the end needs an end', { start: '2026-03-10' }, 'end', '2026-03-12', { start: '2026-03-10' }],
    ['a first start', null, 'start', '2026-03-12', { start: '2026-03-12' }],
    ['an unreadable day changes nothing', { start: '2026-03-10' }, 'start', '', { start: '2026-03-10' }],
  ] as const)('typing a day: %s', (_, value, end, day, expected) => {
    expect(setDay(value, end, day)).toEqual(expected);
  });

  it('typing a time sets it on its end, the end only when there is one', () => {
    expect(setTime({ start: '2026-03-10T09:00', end: '2026-03-11T09:00' }, 'end', '17:45')).toEqual({ start: '2026-03-10T09:00', end: '2026-03-11T17:45' });
    expect(setTime({ start: '2026-03-10T09:00' }, 'end', '17:45')).toEqual({ start: '2026-03-10T09:00' });
    expect(setTime(null, 'start', '17:45')).toBeNull();
  });

  it('switches the end and the time on and off', () => {
    const on = switchTime({ start: '2026-03-01' }, true);
    expect(on).toEqual({ start: '2026-03-01T09:00' });
    expect(switchTime(on, false)).toEqual({ start: '2026-03-01' });
    const range = switchEnd(on, true);
    expect(range).toEqual({ start: '2026-03-01T09:00', end: '2026-03-01T09:00' });
    expect(switchTime(range, false)).toEqual({ start: '2026-03-01', end: '2026-03-01' });
    expect(switchEnd(range, false)).toEqual({ start: '2026-03-01T09:00' });
  });
});

describe('month grid', () => {
  const now = localInstant(2026, 3, 4, 10, 30);

  it.each([
    [0, '2026-03-01'],
    [1, '2026-02-23'],
  ])('six weeks from week start %i begin on %s', (weekStart, first) => {
    const days = monthDays(2026, 2, weekStart, null, now);
    expect(days).toHaveLength(42);
    expect(days[0]!.day).toBe(first);
    expect(days.filter((d) => !d.outside)).toHaveLength(31);
    expect(days.filter((d) => d.today).map((d) => d.day)).toEqual(['2026-03-04']);
  });

  it('marks the chosen ends and shades only the days between', () => {
    const days = monthDays(2026, 2, 0, { start: '2026-03-10T08:00', end: '2026-03-13' }, now);
    expect(days.filter((d) => d.selected).map((d) => d.day)).toEqual(['2026-03-10', '2026-03-13']);
    expect(days.filter((d) => d.between).map((d) => d.day)).toEqual(['2026-03-11', '2026-03-12']);
  });
});
