import type { DatabaseRecord, ViewRecord } from '../schema';
import type { PropertyRecord } from '../values';

const DATE_LIKE = new Set(['date', 'created_time', 'last_edited_time']);

/** The properties a calendar or timeline can be shown by: dates and the automatic timestamps. */
export function dateLikeProperties(database: Pick<DatabaseRecord, 'properties'>): PropertyRecord[] {
  return database.properties.filter((p) => DATE_LIKE.has(p.type));
}

/** The property a calendar or timeline is shown by: the stored one while it exists and is date-like, else the first date-like one. */
export function viewDateProperty(database: Pick<DatabaseRecord, 'properties'>, view: Pick<ViewRecord, 'dateProperty'>): PropertyRecord | undefined {
  const all = dateLikeProperties(database);
  return all.find((p) => p.id === view.dateProperty) ?? (view.dateProperty ? undefined : all[0]);
}

/** A timeline's end-date property, when one is chosen that still exists and is date-like. */
export function viewEndProperty(database: Pick<DatabaseRecord, 'properties'>, view: Pick<ViewRecord, 'endDateProperty'>): PropertyRecord | undefined {
  return view.endDateProperty ? dateLikeProperties(database).find((p) => p.id === view.endDateProperty) : undefined;
}
