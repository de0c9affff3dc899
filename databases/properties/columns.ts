import type { PropertyRecord } from '../values';

/**
 * A table's shown properties with a new column placed beside another: just before or after it,
 * or at the front when the other is the title column (always drawn first, outside the list).
 */
export function placeColumn(visible: readonly string[], newId: string, besideId: string, side: 'left' | 'right'): string[] {
  const rest = visible.filter((id) => id !== newId);
  if (besideId === 'title') return [newId, ...rest];
  const at = rest.indexOf(besideId);
  if (at < 0) return side === 'left' ? [newId, ...rest] : [...rest, newId];
  rest.splice(side === 'left' ? at : at + 1, 0, newId);
  return rest;
}

/** The property just before another in property order, for placing a new one ahead of it. */
export function propertyBefore(properties: readonly PropertyRecord[], id: string): string | undefined {
  const at = properties.findIndex((p) => p.id === id);
  return at > 0 ? properties[at - 1]?.id : undefined;
}
