import type { ReminderInput } from '../../core/workspace';
import { addDays, isDateRecord, localInstant, parseStoredDate, storedHasTime, type PropertyRecord, type RowRecord } from '../values';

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
