import type { DatabaseRecord, FilterGroup, SortRecord, ViewRecord } from '../schema';
import { emptyFilter, newFilterRule } from '../viewTools';

/** The key of a view set's active view in the per-device `dbViews` preference. */
export function viewPreferenceKey(databaseId: string, viewSet: string): string {
  return `${databaseId}:${viewSet}`;
}

/** The view last chosen on this device while it still exists in the set, else the set's first. */
export function activeViewOf(views: readonly ViewRecord[], chosenId: string | undefined): ViewRecord | undefined {
  return views.find((view) => view.id === chosenId) ?? views[0];
}

/** What the body says when the layout has no rows to show. */
export function emptyMessage(search: string, ruleCount: number): string {
  if (search.trim()) return `No pages match “${search.trim()}”.`;
  if (ruleCount > 0) return 'No pages match the filters.';
  return 'No pages yet.';
}

/** "1 rule" or "3 rules", and the like. */
export function counted(n: number, one: string, many = `${one}s`): string {
  return `${n} ${n === 1 ? one : many}`;
}

/** The chip of one sort: the property's name and an arrow for the direction. */
export function sortChipLabel(database: DatabaseRecord, sort: SortRecord): string | null {
  const property = database.properties.find((p) => p.id === sort.propertyId);
  if (!property) return null;
  return `${property.name} ${sort.direction === 'asc' ? '↑' : '↓'}`;
}

/** The layouts whose empty result gets a message under them; the others draw their own frame. */
export const LAYOUTS_WITH_EMPTY_MESSAGE: ReadonlySet<string> = new Set(['table', 'list', 'gallery', 'timeline']);

/** The databases a linked view can show, filtered by name ("Untitled" for a blank one). */
export function matchingDatabases(databases: readonly DatabaseRecord[], query: string): DatabaseRecord[] {
  const q = query.trim().toLowerCase();
  return databases.filter((db) => (db.name || 'Untitled').toLowerCase().includes(q));
}

/**
 * The view's filter with a new rule for the property appended at the top level (from the empty
 * filter when there is none), made as the filter editor makes a new rule.
 */
export function appendRuleFor(database: DatabaseRecord, filter: FilterGroup | null, propertyId: string): FilterGroup {
  const root = filter ?? emptyFilter();
  return { ...root, items: [...root.items, newFilterRule(database, propertyId)] };
}
