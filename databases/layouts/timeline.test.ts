import { describe, expect, it, vi } from 'vitest';
import { addDays, dateSpan, toStoredDate, type DateRecord } from '../values';
import { barChange, canvasWidth, dragDays, pixelsPerDay, TIMELINE_SCALES, timelineBar, timelineRange, todayLine, todayScroll, visibleTicks } from './timeline';

// Daylight saving starts in Berlin on 29 March 2026.
vi.hoisted(() => {
  process.env.TZ = 'Europe/Berlin';
});

const now = new Date(2026, 2, 20, 15, 0).getTime();
const span = (start: string, end?: string) => {
  const s = dateSpan({ start, end: end ?? null })!;
  return { ...s, timed: false };
};

describe('timeline canvas', () => {
  it('knows the five zoom levels and defaults to days', () => {
    expect(Object.values(TIMELINE_SCALES).map((s) => [s.pixelsPerDay, s.label])).toEqual([
      [96, 'Hours'], [40, 'Days'], [14, 'Weeks'], [5, 'Months'], [1.8, 'Quarters'],
    ]);
    expect(pixelsPerDay('zoomed')).toBe(40);
  });

  it('covers a month before today to three after, widened by rows, with margins', () => {
    const range = timelineRange([], now);
    expect(toStoredDate(range.start)).toBe('2026-02-11');
    expect(range.days).toBe(158);
    const wide = timelineRange([span('2025-12-01', '2026-08-01')], now);
    expect(toStoredDate(wide.start)).toBe('2025-11-24');
    expect(toStoredDate(addDays(wide.start, wide.days - 1))).toBe('2026-08-31');
  });

  it('keeps a row in year 1 or 9999 from stretching the canvas to millions of pixels', () => {
    const range = timelineRange([span('0001-01-01'), span('9999-12-31')], now);
    expect(canvasWidth(range, 96)).toBeLessThan(400_000);
    const bar = timelineBar(range, 96, span('0001-01-01'), 'Ancient');
    expect(bar).toMatchObject({ left: 0, width: 96 });
    const future = timelineBar(range, 96, span('9999-12-31'), 'Future');
    expect(future.left + future.width).toBe(canvasWidth(range, 96));
  });

  it('draws only the ticks in view, as the zoom allows', () => {
    const range = timelineRange([], now);
    const labels = (perDay: number, left: number, width: number) => visibleTicks(range, perDay, left, width).map((t) => t.label);
    // Feb 11 is day 0; Mar 1 is day 18.
    expect(labels(40, 17 * 40, 120)).toEqual(['28', 'March 2026', '2', '3']);
    expect(labels(14, 17 * 14, 14 * 10)).toEqual(['March 2026', '2', '9']);
    expect(labels(5, 17 * 5, 5 * 10)).toEqual(['March 2026']);
    expect(labels(1.8, 0, 100)).toEqual(['Mar 2026', 'Apr 2026']);
    expect(visibleTicks(range, 96, 0, 960)).toHaveLength(11);
  });

  it('puts bars from the start day to the end of the end day, today 120 px in', () => {
    const range = timelineRange([], now);
    const bar = timelineBar(range, 40, span('2026-03-27', '2026-03-30'), 'Launch');
    expect(bar).toEqual({ left: 44 * 40, width: 4 * 40, short: false, description: 'Launch: Mar 27 to Mar 30' });
    expect(timelineBar(range, 40, span('2026-03-27'), 'x')).toMatchObject({ width: 40, short: true });
    expect(todayScroll(range, 40, now)).toBe(37 * 40 - 120);
    expect(todayLine(range, 40, now)).toBe(37.5 * 40);
    expect(dragDays(61, 40)).toBe(2);
    expect(dragDays(-19, 40)).toBe(0);
  });
});

type Case = readonly [string, 'move' | 'start' | 'end', number, DateRecord, DateRecord | undefined, { date?: DateRecord; end?: DateRecord }];

describe('dragging a bar', () => {
  it.each<Case>([
    // Without an end-date property: the date's own range.
    ['moves start and end', 'move', 2, { start: '2026-03-27', end: '2026-03-28' }, undefined, { date: { start: '2026-03-29', end: '2026-03-30' } }],
    ['keeps times across the daylight-saving change', 'move', 3, { start: '2026-03-27T09:30', end: '2026-03-28T17:00' }, undefined, { date: { start: '2026-03-30T09:30', end: '2026-03-31T17:00' } }],
    ['gives a single day an end with the end grip', 'end', 3, { start: '2026-03-10' }, undefined, { date: { start: '2026-03-10', end: '2026-03-13' } }],
    ['stops the end grip at the start', 'end', -5, { start: '2026-03-10', end: '2026-03-12' }, undefined, { date: { start: '2026-03-10', end: '2026-03-10' } }],
    ['stops the start grip at the end', 'start', 6, { start: '2026-03-10', end: '2026-03-12' }, undefined, { date: { start: '2026-03-12', end: '2026-03-12' } }],
    ['stops a single day\u2019s start grip at itself', 'start', 3, { start: '2026-03-10' }, undefined, { date: { start: '2026-03-10', end: '2026-03-10' } }],
    ['writes the old start as end when the start moves earlier', 'start', -2, { start: '2026-03-10', reminder: '1h' }, undefined, { date: { start: '2026-03-08', end: '2026-03-10', reminder: '1h' } }],
    // With an end-date property that holds a date.
    ['moves both properties', 'move', 2, { start: '2026-03-10', end: '2026-03-11' }, { start: '2026-03-15' }, { date: { start: '2026-03-12' }, end: { start: '2026-03-17' } }],
    ['changes only the end property with the end grip', 'end', 1, { start: '2026-03-10' }, { start: '2026-03-15' }, { end: { start: '2026-03-16' } }],
    ['stops the end property at the start', 'end', -9, { start: '2026-03-10' }, { start: '2026-03-15' }, { end: { start: '2026-03-10' } }],
    ['stops the start at the end property', 'start', 9, { start: '2026-03-10T08:00' }, { start: '2026-03-15' }, { date: { start: '2026-03-15' } }],
    ['moves the end property across the daylight-saving change', 'end', 2, { start: '2026-03-20' }, { start: '2026-03-28T22:00' }, { end: { start: '2026-03-30T22:00' } }],
  ])('%s', (_, mode, n, date, end, expected) => {
    expect(barChange(mode, n, date, end)).toEqual(expected);
  });

  it('changes the date\u2019s own end while the end property is empty, in every mode', () => {
    const own = { start: '2026-03-10', end: '2026-03-12' };
    expect(barChange('move', 1, own, undefined)).toEqual({ date: { start: '2026-03-11', end: '2026-03-13' } });
    expect(barChange('end', 2, own, undefined)).toEqual({ date: { start: '2026-03-10', end: '2026-03-14' } });
    expect(barChange('end', 2, { start: '2026-03-10' }, undefined)).toEqual({ date: { start: '2026-03-10', end: '2026-03-12' } });
  });

  it('changes nothing for a drag of less than a day', () => {
    expect(barChange('move', 0, { start: '2026-03-10' }, { start: '2026-03-11' })).toEqual({});
  });
});
