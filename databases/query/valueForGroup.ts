import { isDateRecord, type PropertyRecord } from '../values';
import { NO_VALUE } from './groupKeys';

/** Marks a move into a group that the property cannot take. */
export const IMPOSSIBLE: unique symbol = Symbol('impossible');

const DAY_KEY = /^\d{4}-\d{2}-\d{2}$/;

/**
 * The stored value a row gets when moved from one group to another (undefined for no value),
 * or IMPOSSIBLE when rows cannot be moved into that group.
 */
export function valueForGroup(property: PropertyRecord, current: unknown, fromKey: string, toKey: string): unknown {
  const s = toKey === NO_VALUE ? undefined : toKey;
  switch (property.type) {
    case 'select':
    case 'status':
      return s;
    case 'checkbox':
      return toKey === 'true';
    case 'multi_select':
    case 'person':
    case 'relation': {
      const list = (Array.isArray(current) ? current : []).filter((id) => id !== fromKey);
      if (s !== undefined && !list.includes(s)) list.push(s);
      return list;
    }
    case 'text':
    case 'url':
    case 'email':
    case 'phone':
      return s === undefined ? undefined : s.replace(/^t/, '');
    case 'date': {
      if (s === undefined || !DAY_KEY.test(s)) return IMPOSSIBLE;
      const record = isDateRecord(current) ? current : undefined;
      const time = record && record.start.length > 10 ? record.start.slice(10) : '';
      return { ...record, start: s + time, end: null };
    }
    default:
      return IMPOSSIBLE;
  }
}

/** The values a row created inside a group (and sub-group) starts with. */
export function valuesForNewRowIn(groups: readonly { property: PropertyRecord; key: string }[]): Record<string, unknown> {
  const values: Record<string, unknown> = {};
  for (const { property, key } of groups) {
    if (key === NO_VALUE) continue;
    const v = valueForGroup(property, undefined, NO_VALUE, key);
    if (v !== IMPOSSIBLE && v !== undefined) values[property.id] = v;
  }
  return values;
}
