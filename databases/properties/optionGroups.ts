import type { PropertyRecord, SelectOption, StatusGroup } from '../values';

/** A status group with its options in list order. */
export interface OptionSection {
  readonly group: StatusGroup;
  readonly options: readonly SelectOption[];
}

/**
 * A status property's groups, each with its options in the order of the options list. An option
 * that no group holds (as merged edits can leave one) is shown in the first group, To-do, as its
 * cells count it.
 */
export function statusSections(property: PropertyRecord): OptionSection[] {
  const groups = property.statusGroups ?? [];
  const options = property.options ?? [];
  const grouped = new Set(groups.flatMap((g) => g.optionIds));
  return groups.map((group, i) => {
    const held = new Set(group.optionIds);
    return { group, options: options.filter((o) => held.has(o.id) || (i === 0 && !grouped.has(o.id))) };
  });
}

/** Where a moved option goes: the index in the options list of the line it was dropped on. */
export function dropIndex(property: PropertyRecord, targetId: string): number {
  return (property.options ?? []).findIndex((o) => o.id === targetId);
}

/**
 * Where an option dropped on a status group's heading goes: after the group's last option, or
 * at the end of the list for an empty group, counted once the dragged option is taken out.
 */
export function groupEndIndex(property: PropertyRecord, draggedId: string, groupId: string): number {
  const rest = (property.options ?? []).filter((o) => o.id !== draggedId);
  const held = new Set(property.statusGroups?.find((g) => g.id === groupId)?.optionIds ?? []);
  let last = -1;
  rest.forEach((o, i) => {
    if (held.has(o.id)) last = i;
  });
  return last < 0 ? rest.length : last + 1;
}
