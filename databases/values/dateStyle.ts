import { addDays, dayDifference, parseStoredDate, startOfDay, storedHasTime } from './calendar';
import { formatDatePattern } from './datePattern';
import type { DateRecord, DateSettings } from './records';

/** The date styles of date settings; any other style shows as "short". */
export const DATE_STYLES = ['short', 'long', 'relative', 'us', 'eu', 'iso'] as const;

/** The time styles of date settings; "12h" is the default. */
export const TIME_STYLES = ['12h', '24h'] as const;

const STYLE_PATTERNS: Readonly<Record<string, string>> = {
  iso: 'YYYY-MM-DD',
  us: 'MM/DD/YYYY',
  eu: 'DD/MM/YYYY',
  long: 'dddd, MMMM D, YYYY',
};

function relativeDate(t: number, now: number): string {
  const d = dayDifference(t, now);
  if (d === 0) return 'Today';
  if (d === 1) return 'Tomorrow';
  if (d === -1) return 'Yesterday';
  if (d >= 2 && d <= 6) return formatDatePattern(t, 'dddd');
  if (d >= -6 && d <= -2) return `Last ${formatDatePattern(t, 'dddd')}`;
  const sameYear = new Date(t).getFullYear() === new Date(now).getFullYear();
  return formatDatePattern(t, sameYear ? 'MMM D' : 'MMM D, YYYY');
}

/** The day of an instant in a date style; "relative" is read against now. */
export function formatDateStyle(t: number, style: string | undefined, now: number): string {
  if (style === 'relative') return relativeDate(t, now);
  return formatDatePattern(t, (style !== undefined && STYLE_PATTERNS[style]) || 'MMM D, YYYY');
}

/** The time of day of an instant: "24h" is HH:mm, anything else h:mm A. */
export function formatTime(t: number, style: string | undefined): string {
  return formatDatePattern(t, style === '24h' ? 'HH:mm' : 'h:mm A');
}

/** The instants a stored date covers: an end without time includes its whole day; undefined when start is unreadable. */
export function dateSpan(record: DateRecord): { start: number; end: number } | undefined {
  const start = parseStoredDate(record.start);
  if (start === undefined) return undefined;
  const endText = typeof record.end === 'string' && parseStoredDate(record.end) !== undefined ? record.end : record.start;
  const endAt = parseStoredDate(endText) ?? start;
  return { start, end: storedHasTime(endText) ? endAt : startOfDay(addDays(endAt, 1)) - 1 };
}

function storedText(text: string, settings: DateSettings | undefined, now: number): string {
  const t = parseStoredDate(text);
  if (t === undefined) return '';
  const day = formatDateStyle(t, settings?.format ?? 'short', now);
  return storedHasTime(text) ? `${day} ${formatTime(t, settings?.time)}` : day;
}

/** A stored date shown with date settings: start, and " → " end when there is an end. */
export function formatDateValue(record: DateRecord, settings: DateSettings | undefined, now: number): string {
  if (typeof record.start !== 'string' || parseStoredDate(record.start) === undefined) return '';
  const start = storedText(record.start, settings, now);
  return typeof record.end === 'string' && record.end !== ''
    ? `${start} → ${storedText(record.end, settings, now)}`
    : start;
}
