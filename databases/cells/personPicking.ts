import type { DatabasePerson } from '../store';

/**
 * The person editor's list: the acting person first (named by the lookup, else "You"), then every
 * stored id not yet listed (else "Unknown person").
 */
export function personEntries(actor: string, storedIds: readonly string[], lookup: (id: string) => DatabasePerson | undefined): DatabasePerson[] {
  const list: DatabasePerson[] = [{ id: actor, name: lookup(actor)?.name ?? 'You' }];
  for (const id of storedIds) {
    if (!list.some((p) => p.id === id)) list.push({ id, name: lookup(id)?.name ?? 'Unknown person' });
  }
  return list;
}

/** The ids after toggling a person. */
export function togglePerson(ids: readonly string[], id: string): string[] {
  return ids.includes(id) ? ids.filter((x) => x !== id) : [...ids, id];
}
