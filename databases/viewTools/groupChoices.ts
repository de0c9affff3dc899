import { filterKind } from '../query';
import type { DatabaseRecord, Grouping } from '../schema';
import type { PropertyRecord, PropertyType } from '../values';

const DATE_LIKE: ReadonlySet<PropertyType> = new Set(['date', 'created_time', 'last_edited_time']);

/** The properties a view can group by: all but files and buttons. */
export function groupableProperties(database: DatabaseRecord): PropertyRecord[] {
  return database.properties.filter((p) => p.type !== 'files' && p.type !== 'button');
}

/** The granularities of a date grouping, with their labels. */
export const DATE_GRANULARITIES: readonly (readonly [string, string])[] = [
  ['relative', 'Relative'], ['day', 'Day'], ['week', 'Week'], ['month', 'Month'], ['year', 'Year'],
];

/** The group orders, with their labels. */
export const GROUP_SORTS: readonly (readonly [NonNullable<Grouping['sort']>, string])[] = [
  ['manual', 'Manual'], ['asc', 'Alphabetical'], ['desc', 'Reverse alphabetical'],
];

/** Whether a grouping on the property splits dates by a granularity. */
export function groupsByDate(property: PropertyRecord): boolean {
  return DATE_LIKE.has(property.type);
}

/** Whether a grouping on the property puts numbers in buckets. */
export function groupsByBucket(database: DatabaseRecord, property: PropertyRecord): boolean {
  return property.type === 'number' || (property.type === 'formula' && filterKind(database, property) === 'number');
}

/** The bucket size typed in a field: blank or unreadable input is none, negative input is 0. */
export function bucketFromInput(text: string): number | undefined {
  if (text.trim() === '') return undefined;
  const n = Number(text);
  if (!Number.isFinite(n)) return undefined;
  return Math.max(0, n);
}
