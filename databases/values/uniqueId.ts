import type { PropertyRecord } from './records';

/** The text of a unique-id number: the trimmed prefix, "-" and the number, or the number alone. */
export function uniqueIdText(property: PropertyRecord, n: unknown): string {
  if (typeof n !== 'number') return '';
  const prefix = property.uniqueId?.prefix;
  const trimmed = typeof prefix === 'string' ? prefix.trim() : '';
  return trimmed ? `${trimmed}-${n}` : String(n);
}
