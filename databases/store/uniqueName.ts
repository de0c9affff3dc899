import type { PropertyRecord } from '../values';

/** A property name no other property of the database has, compared case-insensitively: "<name> 1", "<name> 2"… when taken. */
export function uniqueName(properties: readonly PropertyRecord[], name: string, ignoreId?: string): string {
  const taken = new Set(properties.filter((p) => p.id !== ignoreId).map((p) => p.name.toLowerCase()));
  if (!taken.has(name.toLowerCase())) return name;
  for (let n = 1; ; n++) {
    const candidate = `${name} ${n}`;
    if (!taken.has(candidate.toLowerCase())) return candidate;
  }
}
