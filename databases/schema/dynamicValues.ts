import { isDateRecord, toStoredDate, type PropertyRecord } from '../values';

/** Replaces the placeholders of templates and actions: "@today" and "@now" in dates, "@me" among persons. */
export function resolveDynamic(property: PropertyRecord | undefined, value: unknown, now: number, actor: string): unknown {
  if (property?.type === 'date' && isDateRecord(value)) {
    if (value.start === '@today') return { ...value, start: toStoredDate(now) };
    if (value.start === '@now') return { ...value, start: toStoredDate(now, true) };
  }
  if (property?.type === 'person' && Array.isArray(value)) return value.map((id) => (id === '@me' ? actor : id));
  return value;
}

/** Whether a stored value means "no value": nothing, null, "", an empty list or false. */
export function isEmptyStored(v: unknown): boolean {
  return v === undefined || v === null || v === '' || v === false || (Array.isArray(v) && v.length === 0);
}

/** The serialised form stored values are compared by, "no value" and null alike. */
export function storedKey(v: unknown): string {
  return JSON.stringify(isEmptyStored(v) ? null : v);
}
