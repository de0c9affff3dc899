import { asList, type PropertyRecord, type SelectOption } from '../values';
import { nextColor } from '../schema';

/** The option editor's list for a query: matching options, and the name a "Create" entry would add. */
export interface OptionEntries {
  readonly options: readonly SelectOption[];
  /** The trimmed query when it is not blank and no option has exactly that name (ignoring case); else null. */
  readonly create: string | null;
  /** The colour the created option will get. */
  readonly createColor: string;
}

/** The options whose name contains the query (ignoring case), then a "Create" entry when none is named so. */
export function optionEntries(property: PropertyRecord, query: string): OptionEntries {
  const all = property.options ?? [];
  const needle = query.trim().toLowerCase();
  const options = needle === '' ? all : all.filter((o) => o.name.toLowerCase().includes(needle));
  const taken = all.some((o) => o.name.trim().toLowerCase() === needle);
  return { options, create: needle !== '' && !taken ? query.trim() : null, createColor: nextColor(all.length) };
}

/** The option ids a stored value holds, in order. */
export function chosenIds(stored: unknown): string[] {
  return asList(stored).filter((id): id is string => typeof id === 'string');
}

/**
 * The value after picking an option: multi-select toggles it in the list; select and status set
 * it, or clear the value when it was the chosen one, and then the editor closes.
 */
export function pickOption(property: PropertyRecord, stored: unknown, optionId: string): { value: string | string[] | null; close: boolean } {
  const ids = chosenIds(stored);
  if (property.type === 'multi_select') {
    const next = ids.includes(optionId) ? ids.filter((id) => id !== optionId) : [...ids, optionId];
    return { value: next.length > 0 ? next : null, close: false };
  }
  return { value: ids[0] === optionId ? null : optionId, close: true };
}

/** A highlight moved by a step and kept on the list; -1 on an empty list. */
export function moveHighlight(index: number, step: number, count: number): number {
  if (count === 0) return -1;
  return Math.max(0, Math.min(count - 1, index + step));
}
