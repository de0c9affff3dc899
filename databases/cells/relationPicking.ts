import type { RowRecord } from '../values';

/** At most this many unlinked rows are offered. */
export const UNLINKED_LIMIT = 50;

/** The relation editor's list: linked rows, then unlinked ones, then a new page when the query is not blank. */
export interface RelationEntries {
  readonly linked: readonly RowRecord[];
  readonly unlinked: readonly RowRecord[];
  /** The title of the page the last entry would add, or null. */
  readonly create: string | null;
}

const matches = (row: RowRecord, needle: string) => (row.title || 'Untitled').toLowerCase().includes(needle);

/**
 * The rows to offer for a query (ignoring case; an empty title matches as "Untitled"): the
 * linked ones that exist, in stored order, then up to 50 unlinked rows in manual order.
 */
export function relationEntries(linkedIds: readonly string[], rows: readonly RowRecord[], query: string): RelationEntries {
  const needle = query.trim().toLowerCase();
  const byId = new Map(rows.map((r) => [r.id, r]));
  const linkedSet = new Set(linkedIds);
  const linked = linkedIds.flatMap((id) => {
    const row = byId.get(id);
    return row && matches(row, needle) ? [row] : [];
  });
  const unlinked: RowRecord[] = [];
  for (const row of rows) {
    if (unlinked.length >= UNLINKED_LIMIT) break;
    if (!linkedSet.has(row.id) && matches(row, needle)) unlinked.push(row);
  }
  return { linked, unlinked, create: needle === '' ? null : query.trim() };
}

/** The links after clicking a row: a linked one is unlinked; an unlinked one is added, or replaces all with the limit "one" (which closes). */
export function toggleLink(linkedIds: readonly string[], rowId: string, limit: 'none' | 'one'): { value: string[]; close: boolean } {
  if (linkedIds.includes(rowId)) return { value: linkedIds.filter((id) => id !== rowId), close: false };
  return limit === 'one' ? { value: [rowId], close: true } : { value: [...linkedIds, rowId], close: false };
}
