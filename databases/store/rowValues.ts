import type { ReminderInput } from '../../core/workspace';
import { addDays, isDateRecord, localInstant, parseStoredDate, storedHasTime, toStoredDate, type PropertyRecord, type RowRecord } from '../values';

/** Whether a stored value means "no value": nothing, null, "", an empty list or false. */
export function isEmptyStored(v: unknown): boolean {
  return v === undefined || v === null || v === '' || v === false || (Array.isArray(v) && v.length === 0);
}

/** The serialised form values are compared by, "no value" and null alike. */
export function storedKey(v: unknown): string {
  return JSON.stringify(isEmptyStored(v) ? null : v);
}

/** Replaces the placeholders of templates and actions: "@today" and "@now" in dates, "@me" among persons. */
export function resolveDynamic(property: PropertyRecord | undefined, value: unknown, now: number, actor: string): unknown {
  if (property?.type === 'date' && isDateRecord(value)) {
    if (value.start === '@today') return { ...value, start: toStoredDate(now) };
    if (value.start === '@now') return { ...value, start: toStoredDate(now, true) };
  }
  if (property?.type === 'person' && Array.isArray(value)) return value.map((id) => (id === '@me' ? actor : id));
  return value;
}

const REMINDER_DAYS: Readonly<Record<string, number>> = { '1_day': 1, '2_days': 2, '1_week': 7 };

/** The reminders a row's date properties ask for, one per date with a reminder setting. */
export function rowReminders(row: RowRecord, properties: readonly PropertyRecord[]): ReminderInput[] {
  const out: ReminderInput[] = [];
  for (const property of properties) {
    const v = row.values[property.id];
    if (property.type !== 'date' || !isDateRecord(v) || !v.reminder || v.reminder === 'none') continue;
    const start = parseStoredDate(v.start);
    if (start === undefined) continue;
    const day = new Date(start);
    const nine = localInstant(day.getFullYear(), day.getMonth() + 1, day.getDate(), 9, 0);
    const base = storedHasTime(v.start) ? start : nine;
    let at: number | undefined;
    if (v.reminder === 'at_time') at = base;
    else if (v.reminder === 'day_of_9am') at = nine;
    else if (REMINDER_DAYS[v.reminder] !== undefined) at = addDays(base, -(REMINDER_DAYS[v.reminder] as number));
    if (at !== undefined) out.push({ id: `${row.id}:${property.id}`, at, label: property.name });
  }
  return out;
}
