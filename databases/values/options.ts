import type { PropertyRecord, SelectOption, StatusGroup } from './records';

/** The option of a property with a given id. */
export function optionById(property: PropertyRecord, id: unknown): SelectOption | undefined {
  if (typeof id !== 'string') return undefined;
  return property.options?.find((o) => o.id === id);
}

/** The option of a property with a given name, both trimmed and compared case-insensitively. */
export function optionByName(property: PropertyRecord, name: string): SelectOption | undefined {
  const key = name.trim().toLowerCase();
  return property.options?.find((o) => o.name.trim().toLowerCase() === key);
}

/** The status group that holds an option. */
export function statusGroupOf(property: PropertyRecord, optionId: string): StatusGroup | undefined {
  return property.statusGroups?.find((g) => g.optionIds.includes(optionId));
}
