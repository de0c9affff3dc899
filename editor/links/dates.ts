/** The moments a date mention's reminder can be set to, in menu order. */
export const REMINDER_OPTIONS = [
  { id: 'none', label: 'None' },
  { id: 'at', label: 'At time of event' },
  { id: '9am', label: 'On day of event (9:00)' },
  { id: '1day', label: '1 day before (9:00)' },
  { id: '1week', label: '1 week before (9:00)' },
] as const;

/** One of the reminder options' ids. */
export type ReminderOption = (typeof REMINDER_OPTIONS)[number]['id'];

const DAY_TEXT = /^(\d{4})-(\d{2})-(\d{2})$/;

/** A stored mention date as a local moment: a calendar date is read as local midnight; null when invalid. */
export function mentionMoment(date: string, hasTime: boolean): Date | null {
  if (!hasTime) {
    const match = DAY_TEXT.exec(date);
    if (!match) return null;
    const [year, month, day] = [Number(match[1]), Number(match[2]), Number(match[3])];
    const moment = new Date(year, month - 1, day);
    return moment.getFullYear() === year && moment.getMonth() === month - 1 && moment.getDate() === day ? moment : null;
  }
  const moment = new Date(date);
  return Number.isNaN(moment.getTime()) ? null : moment;
}

/** A local date written year-month-day. */
export function localDayText(moment: Date): string {
  const pad = (n: number): string => String(n).padStart(2, '0');
  return `${String(moment.getFullYear()).padStart(4, '0')}-${pad(moment.getMonth() + 1)}-${pad(moment.getDate())}`;
}

/** 9:00 local time on the moment's calendar day, shifted by whole calendar days. */
function nineOnDay(moment: Date, dayShift: number): number {
  return new Date(moment.getFullYear(), moment.getMonth(), moment.getDate() + dayShift, 9, 0).getTime();
}

/**
 * When a date mention's reminder fires for an option, in milliseconds; null for "none" or an
 * invalid date. Days are calendar days, so a daylight-saving change never moves the hour.
 */
export function reminderMoment(date: string, hasTime: boolean, option: ReminderOption): number | null {
  const base = mentionMoment(date, hasTime);
  if (!base) return null;
  switch (option) {
    case 'none':
      return null;
    case 'at':
      return hasTime ? base.getTime() : nineOnDay(base, 0);
    case '9am':
      return nineOnDay(base, 0);
    case '1day':
      return nineOnDay(base, -1);
    case '1week':
      return nineOnDay(base, -7);
    default: {
      const unknown: never = option;
      throw new RangeError(`Unknown reminder option ${String(unknown)}`);
    }
  }
}

/** The option a stored reminder moment corresponds to: the first that gives it, "at" when none does. */
export function reminderOptionOf(date: string, hasTime: boolean, reminderAt: number | null): ReminderOption {
  if (reminderAt === null) return 'none';
  const match = REMINDER_OPTIONS.find(
    ({ id }) => id !== 'none' && (id !== 'at' || hasTime) && reminderMoment(date, hasTime, id) === reminderAt,
  );
  return match?.id ?? 'at';
}

/**
 * A date mention's label: "Today", "Tomorrow" or "Yesterday", else the full month name and
 * day (with the year outside the current one), followed by the time of day when it has one.
 */
export function dateLabel(date: string, hasTime: boolean, now: Date, locale?: string): string {
  const moment = mentionMoment(date, hasTime);
  if (!moment) return date;
  const dayDiff = Math.round(
    (new Date(moment.getFullYear(), moment.getMonth(), moment.getDate()).getTime() -
      new Date(now.getFullYear(), now.getMonth(), now.getDate()).getTime()) /
      86_400_000,
  );
  const named: Record<number, string> = { 0: 'Today', 1: 'Tomorrow', [-1]: 'Yesterday' };
  const day =
    named[dayDiff] ??
    moment.toLocaleDateString(locale, {
      month: 'long',
      day: 'numeric',
      ...(moment.getFullYear() === now.getFullYear() ? {} : { year: 'numeric' }),
    });
  if (!hasTime) return day;
  return `${day} ${moment.toLocaleTimeString(locale, { hour: 'numeric', minute: '2-digit' })}`;
}

/** What the date editor's three fields hold. */
export interface DateFields {
  /** The local calendar date, "YYYY-MM-DD"; empty when cleared. */
  readonly day: string;
  /** "HH:MM", empty for a date without time. */
  readonly time: string;
  readonly option: ReminderOption;
}

/** A date mention's attributes as the date editor's fields show them. */
export function dateFields(date: string, hasTime: boolean, reminderAt: number | null): DateFields {
  const moment = mentionMoment(date, hasTime);
  const pad = (n: number): string => String(n).padStart(2, '0');
  return {
    day: moment ? localDayText(moment) : '',
    time: moment && hasTime ? `${pad(moment.getHours())}:${pad(moment.getMinutes())}` : '',
    option: reminderOptionOf(date, hasTime, reminderAt),
  };
}

/** The date mention's attributes the fields describe; null (leave the mention as it is) when the date is empty or invalid. */
export function dateFromFields(
  fields: DateFields,
  now: Date,
  locale?: string,
): { id: string; hasTime: boolean; reminderAt: number | null; label: string } | null {
  const day = mentionMoment(fields.day, false);
  if (!day) return null;
  const hasTime = fields.time !== '';
  let id = fields.day;
  if (hasTime) {
    const [hours, minutes] = fields.time.split(':').map(Number);
    const moment = new Date(day.getFullYear(), day.getMonth(), day.getDate(), hours ?? 0, minutes ?? 0);
    if (Number.isNaN(moment.getTime())) return null;
    id = moment.toISOString();
  }
  const reminderAt = reminderMoment(id, hasTime, fields.option);
  const text = dateLabel(id, hasTime, now, locale);
  return { id, hasTime, reminderAt, label: reminderAt === null ? text : `Remind: ${text}` };
}
