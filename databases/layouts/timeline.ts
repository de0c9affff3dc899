import { addDays, dayDifference, formatDatePattern, parseStoredDate, startOfDay, type DateRecord } from '../values';
import { shiftStoredDate, type RowSpan } from './rowSpan';

/** The zoom levels of a timeline. */
export type TimelineScale = 'day' | 'week' | 'month' | 'quarter' | 'year';

/** Pixels per day and the Zoom menu label of each zoom level, in menu order. */
export const TIMELINE_SCALES: Readonly<Record<TimelineScale, { readonly pixelsPerDay: number; readonly label: string }>> = {
  day: { pixelsPerDay: 96, label: 'Hours' },
  week: { pixelsPerDay: 40, label: 'Days' },
  month: { pixelsPerDay: 14, label: 'Weeks' },
  quarter: { pixelsPerDay: 5, label: 'Months' },
  year: { pixelsPerDay: 1.8, label: 'Quarters' },
};

/** The pixels per day of a stored zoom level; anything unknown is the default, "week". */
export function pixelsPerDay(scale: string | undefined): number {
  return (TIMELINE_SCALES[scale as TimelineScale] ?? TIMELINE_SCALES.week).pixelsPerDay;
}

/** The days a timeline canvas covers: its first day (a local midnight) and how many days. */
export interface TimelineRange {
  readonly start: number;
  readonly days: number;
}

/**
 * How far rows may stretch the canvas from today. A row dated in year 1 or 9999 would otherwise
 * make a canvas of millions of pixels; beyond this its bar is cut at the canvas edge.
 */
export const TIMELINE_REACH_DAYS = 5 * 366;

/** The canvas's days: a month before today to three after, widened to every row's span, within reach of today. */
export function timelineRange(spans: Iterable<RowSpan>, now: number): TimelineRange {
  const today = startOfDay(now);
  let first = -30;
  let last = 90;
  for (const span of spans) {
    first = Math.min(first, dayDifference(span.start, today));
    last = Math.max(last, dayDifference(span.end, today));
  }
  first = Math.max(first, -TIMELINE_REACH_DAYS) - 7;
  last = Math.min(last, TIMELINE_REACH_DAYS) + 30;
  return { start: addDays(today, first), days: last - first + 1 };
}

/** The canvas width of a range at a zoom. */
export function canvasWidth(range: TimelineRange, perDay: number): number {
  return range.days * perDay;
}

/** The day index of an instant on a canvas (may fall outside it). */
export function dayIndex(range: TimelineRange, t: number): number {
  return dayDifference(t, range.start);
}

/** Where the canvas first scrolls: today 120 px from the left edge. */
export function todayScroll(range: TimelineRange, perDay: number, now: number): number {
  return Math.max(0, dayIndex(range, now) * perDay - 120);
}

/** The x of the line marking the middle of today. */
export function todayLine(range: TimelineRange, perDay: number, now: number): number {
  return (dayIndex(range, now) + 0.5) * perDay;
}

/** A tick of the timeline's scale. */
export interface TimelineTick {
  readonly x: number;
  readonly label: string;
  readonly major: boolean;
}

/** The ticks within a visible window of the canvas: day numbers (or Mondays) as the zoom allows, and each month's 1st. */
export function visibleTicks(range: TimelineRange, perDay: number, scrollLeft: number, viewWidth: number): TimelineTick[] {
  const from = Math.max(0, Math.floor(scrollLeft / perDay));
  const to = Math.min(range.days - 1, Math.ceil((scrollLeft + viewWidth) / perDay));
  const ticks: TimelineTick[] = [];
  for (let i = from; i <= to; i++) {
    const d = new Date(addDays(range.start, i));
    const x = i * perDay;
    if (d.getDate() === 1) ticks.push({ x, label: formatDatePattern(d.getTime(), perDay < 3 ? 'MMM YYYY' : 'MMMM YYYY'), major: true });
    else if (perDay >= 30 || (perDay >= 10 && d.getDay() === 1)) ticks.push({ x, label: String(d.getDate()), major: false });
  }
  return ticks;
}

/** A row's bar: its left edge and width in pixels, whether it is short, and its description. */
export interface TimelineBar {
  readonly left: number;
  readonly width: number;
  readonly short: boolean;
  readonly description: string;
}

/** The bar of a span from its start day to the end of its end day, at least a day wide, cut to the canvas. */
export function timelineBar(range: TimelineRange, perDay: number, span: RowSpan, title: string): TimelineBar {
  const from = Math.min(Math.max(dayIndex(range, span.start), 0), range.days - 1);
  const to = Math.min(Math.max(dayIndex(range, span.end), from), range.days - 1);
  const width = (to - from + 1) * perDay;
  const description = `${title}: ${formatDatePattern(span.start, 'MMM D')} to ${formatDatePattern(span.end, 'MMM D')}`;
  return { left: from * perDay, width, short: width < 96, description };
}

/** The whole days a drag of some pixels stands for. */
export function dragDays(pixels: number, perDay: number): number {
  return Math.round(pixels / perDay) || 0;
}

/** What part of a bar a drag holds. */
export type DragMode = 'move' | 'start' | 'end';

/** The new stored dates of a bar's properties; a field left out is unchanged. */
export interface BarChange {
  readonly date?: DateRecord;
  readonly end?: DateRecord;
}

const hasEnd = (r: DateRecord): r is DateRecord & { end: string } => typeof r.end === 'string' && parseStoredDate(r.end) !== undefined;

const instant = (text: string): number => parseStoredDate(text) ?? 0;

// Moves a text by n days without passing a bound: never after `max`, never before `min`.
function moved(text: string, n: number, bound: { min?: string; max?: string }): string {
  const next = shiftStoredDate(text, n);
  if (bound.max !== undefined && instant(next) > instant(bound.max)) return bound.max;
  if (bound.min !== undefined && instant(next) < instant(bound.min)) return bound.min;
  return next;
}

/**
 * A bar dragged by n days, times kept, the start never passing the end. The field that supplies
 * the span's end is the one changed: the end-date property when it holds a date (its own end
 * dropped, as the span reads only its last day), else the date's own end, else its start.
 */
export function barChange(mode: DragMode, n: number, date: DateRecord, endDate: DateRecord | undefined): BarChange {
  if (n === 0) return {};
  const start = date.start;
  if (!endDate) {
    const end = hasEnd(date) ? date.end : undefined;
    switch (mode) {
      case 'move':
        return { date: { ...date, start: shiftStoredDate(start, n), ...(end ? { end: shiftStoredDate(end, n) } : {}) } };
      case 'start':
        return { date: { ...date, start: moved(start, n, { max: end ?? start }), end: end ?? start } };
      case 'end':
        return { date: { ...date, end: moved(end ?? start, n, { min: start }) } };
    }
  }
  const endText = hasEnd(endDate) ? endDate.end : endDate.start;
  // An end already before the start (the span then ends on its start) bounds the start by itself.
  const last = instant(endText) >= instant(start) ? endText : start;
  const { end: _ownEnd, ...single } = date;
  switch (mode) {
    case 'move':
      return { date: { ...single, start: shiftStoredDate(start, n) }, end: { start: shiftStoredDate(last, n) } };
    case 'start':
      return { date: { ...single, start: moved(start, n, { max: last }) } };
    case 'end':
      return { end: { start: moved(last, n, { min: start }) } };
  }
}
