import type { DatabaseRecord, SortRecord } from '../schema';
import type { PropertyRecord } from '../values';

const sortable = (database: DatabaseRecord): PropertyRecord[] => database.properties.filter((p) => p.type !== 'button');

/** The properties the sort at an index may switch to: its own and those no other sort uses. */
export function sortChoices(database: DatabaseRecord, sorts: readonly SortRecord[], index: number): PropertyRecord[] {
  const taken = new Set(sorts.filter((_, i) => i !== index).map((s) => s.propertyId));
  return sortable(database).filter((p) => !taken.has(p.id));
}

/** The properties no sort uses yet, offered by "Add a sort". */
export function unsortedProperties(database: DatabaseRecord, sorts: readonly SortRecord[]): PropertyRecord[] {
  return sortChoices(database, sorts, -1);
}

/** The sorts with one more, ascending, at the end. */
export function addSort(sorts: readonly SortRecord[], propertyId: string): SortRecord[] {
  return [...sorts, { propertyId, direction: 'asc' }];
}

/** The sorts with the one at an index changed. */
export function changeSort(sorts: readonly SortRecord[], index: number, patch: Partial<SortRecord>): SortRecord[] {
  return sorts.map((s, i) => (i === index ? { ...s, ...patch } : s));
}

/** The sorts without the one at an index. */
export function removeSort(sorts: readonly SortRecord[], index: number): SortRecord[] {
  return sorts.filter((_, i) => i !== index);
}

/** A list with the item at an index swapped with its neighbour by `delta` (-1 or 1); unchanged at the ends. */
export function swapNeighbours<T>(list: readonly T[], index: number, delta: -1 | 1): T[] {
  const other = index + delta;
  const out = [...list];
  if (index < 0 || index >= list.length || other < 0 || other >= list.length) return out;
  [out[index], out[other]] = [out[other]!, out[index]!];
  return out;
}
