import * as chrono from 'chrono-node';
import { dateLabel, localDayText } from './dates';

/** A date a mention can be made of, with its label and reminder moment. */
export interface DateChoice {
  /** "YYYY-MM-DD" without time, else an ISO 8601 UTC timestamp. */
  readonly date: string;
  readonly hasTime: boolean;
  readonly label: string;
  readonly reminderAt: number | null;
}

const REMINDER_REQUEST = /^remind(?:\s+me)?(?=\s|$)\s*/;
const DAY_WORDS = [
  ['today', 0],
  ['tomorrow', 1],
  ['yesterday', -1],
] as const;

function choice(moment: Date, hasTime: boolean, withReminder: boolean, now: Date, locale?: string): DateChoice {
  const date = hasTime ? moment.toISOString() : localDayText(moment);
  const text = dateLabel(date, hasTime, now, locale);
  const nine = new Date(moment.getFullYear(), moment.getMonth(), moment.getDate(), 9, 0).getTime();
  return {
    date,
    hasTime,
    label: withReminder ? `Remind: ${text}` : text,
    reminderAt: withReminder ? (hasTime ? moment.getTime() : nine) : null,
  };
}

function dayFromNow(now: Date, days: number): Date {
  return new Date(now.getFullYear(), now.getMonth(), now.getDate() + days);
}

/**
 * The date choices a mention query offers: natural-language dates read relative to now
 * (future first for ambiguous phrases), "remind me" requests, and the day words by prefix.
 */
export function dateChoices(query: string, now: Date, locale?: string): DateChoice[] {
  const t = query.trim().toLowerCase();
  const request = REMINDER_REQUEST.exec(t);
  const wantsReminder = request !== null;
  const s = wantsReminder ? t.slice(request[0].length) : t;
  if (s === '') {
    const tomorrow = dayFromNow(now, 1);
    if (wantsReminder) return [choice(tomorrow, false, true, now, locale)];
    return [
      choice(dayFromNow(now, 0), false, false, now, locale),
      choice(tomorrow, false, false, now, locale),
      choice(tomorrow, false, true, now, locale),
    ];
  }
  const parsed = chrono.parse(s, now, { forwardDate: true })[0];
  if (parsed && parsed.index === 0) {
    const moment = parsed.start.date();
    const hasTime = parsed.start.isCertain('hour');
    const own = choice(moment, hasTime, wantsReminder, now, locale);
    return wantsReminder ? [own] : [own, choice(moment, hasTime, true, now, locale)];
  }
  if (s.length < 2) return [];
  return DAY_WORDS.filter(([word]) => word.startsWith(s)).map(([, days]) =>
    choice(dayFromNow(now, days), false, wantsReminder, now, locale),
  );
}
