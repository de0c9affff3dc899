import type { FilterGroup, FilterNode } from '../schema';
import type { PropertyRecord } from '../values';
import { isComputed } from '../schema';

/** The filter tree without the rules on one property, at every depth; the same object when none were there. */
export function withoutRulesOn(filter: FilterGroup | null, propertyId: string): FilterGroup | null {
  if (!filter) return filter;
  const prune = (group: FilterGroup): FilterGroup => {
    let changed = false;
    const items: FilterNode[] = [];
    for (const item of group.items) {
      if (item.kind === 'rule') {
        if (item.propertyId === propertyId) changed = true;
        else items.push(item);
      } else {
        const pruned = prune(item);
        if (pruned !== item) changed = true;
        items.push(pruned);
      }
    }
    return changed ? { ...group, items } : group;
  };
  return prune(filter);
}

const firstId = (value: unknown): string | undefined => {
  const first = Array.isArray(value) ? value[0] : value;
  return typeof first === 'string' && first !== '' ? first : undefined;
};

/**
 * The values a new row takes from a filter, so it stays visible in the view it was added to:
 * only the direct rules of a root "and" group count. The viewing person "me" becomes `actor`,
 * the id that rule stands for, so the row still matches wherever it is looked at.
 */
export function impliedValues(
  filter: FilterGroup | null,
  properties: readonly PropertyRecord[],
  actor: string,
): Record<string, unknown> {
  const values: Record<string, unknown> = {};
  if (!filter || filter.op !== 'and') return values;
  for (const rule of filter.items) {
    if (rule.kind !== 'rule') continue;
    const property = properties.find((p) => p.id === rule.propertyId);
    if (!property || isComputed(property)) continue;
    const { operator, value } = rule;
    switch (property.type) {
      case 'select':
      case 'status': {
        const id = firstId(value);
        if (operator === 'is' && id) values[property.id] = id;
        break;
      }
      case 'multi_select':
      case 'person': {
        const id = firstId(value);
        if (operator === 'contains' && id) values[property.id] = [property.type === 'person' && id === 'me' ? actor : id];
        break;
      }
      case 'checkbox':
        if (operator === 'is_checked') values[property.id] = true;
        break;
      case 'text':
      case 'url':
      case 'email':
      case 'phone':
        if (['is', 'contains', 'starts_with'].includes(operator) && typeof value === 'string' && value !== '') {
          values[property.id] = value;
        }
        break;
      case 'number': {
        const n = value === '' || value === null || value === undefined || typeof value === 'boolean' ? NaN : Number(value);
        if (['eq', 'gte', 'lte'].includes(operator) && !Number.isNaN(n)) values[property.id] = n;
        break;
      }
      default:
        break;
    }
  }
  return values;
}
