import type { MapNode, MapSnapshot } from '../model';

/** The categories and tags chosen in the filter menu. */
export interface MapFilter {
  readonly categories: ReadonlySet<string>;
  readonly tags: ReadonlySet<string>;
}

/** No filter. */
export const NO_FILTER: MapFilter = { categories: new Set(), tags: new Set() };

/** Whether anything is chosen. */
export function filterActive(filter: MapFilter): boolean {
  return filter.categories.size > 0 || filter.tags.size > 0;
}

/** Every distinct category and tag of the map, each list sorted. */
export function filterChoices(snapshot: MapSnapshot): { categories: string[]; tags: string[] } {
  const categories = new Set<string>();
  const tags = new Set<string>();
  for (const node of snapshot.nodes.values()) {
    if (node.category) categories.add(node.category);
    for (const tag of node.tags) tags.add(tag);
  }
  const sorted = (set: Set<string>) => [...set].sort((a, b) => a.localeCompare(b));
  return { categories: sorted(categories), tags: sorted(tags) };
}

/** The filter with one category or tag chosen or unchosen. */
export function toggled(filter: MapFilter, kind: 'categories' | 'tags', value: string): MapFilter {
  const next = new Set(filter[kind]);
  if (next.has(value)) next.delete(value);
  else next.add(value);
  return { ...filter, [kind]: next };
}

/** Whether an idea passes an active filter: its category is chosen, or one of its tags is. */
export function passesFilter(node: MapNode, filter: MapFilter): boolean {
  return (node.category !== null && filter.categories.has(node.category)) || node.tags.some((tag) => filter.tags.has(tag));
}

/**
 * The ideas drawn at full strength while a search or filter narrows the map, or null when
 * neither does: an idea must match the search (when one is typed) and pass the filter (when
 * one is chosen). Links are dimmed unless both their ends are in the set.
 */
export function undimmed(snapshot: MapSnapshot, ids: Iterable<string>, search: ReadonlySet<string> | null, filter: MapFilter): Set<string> | null {
  const filtering = filterActive(filter);
  if (search === null && !filtering) return null;
  const out = new Set<string>();
  for (const id of ids) {
    const node = snapshot.nodes.get(id);
    if (!node || (search !== null && !search.has(id)) || (filtering && !passesFilter(node, filter))) continue;
    out.add(id);
  }
  return out;
}
