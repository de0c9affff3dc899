import { formatDatePattern, isDateValue, isList, optionById, startOfWeek, toStoredDate, valueText, dayDifference, type ComputedValue, type PropertyRecord, type RowRecord } from '../values';
import type { Grouping } from '../schema';

/** The key of the group of rows without a value. */
export const NO_VALUE = '__none__';

/** A group a row belongs to, before its rows are collected. */
export interface GroupKey {
  readonly key: string;
  readonly label: string;
  readonly color?: string;
}

/** The order of the relative date buckets, earliest first. */
export const RELATIVE_RANK: Readonly<Record<string, number>> = { r_: 0, r0: 1, r1: 2, r2: 3, r3: 4, r4: 5, r5: 6, r6: 7, r7: 8 };

const CHECKED: GroupKey = { key: 'true', label: 'Checked' };
const UNCHECKED: GroupKey = { key: 'false', label: 'Unchecked' };

// Group keys of options and of the no-value group, made once per property record, not once per row.
const optionKeys = new WeakMap<PropertyRecord, { none: GroupKey; options: Map<string, GroupKey> }>();

function keysOf(property: PropertyRecord): { none: GroupKey; options: Map<string, GroupKey> } {
  let keys = optionKeys.get(property);
  if (!keys) {
    const options = new Map((property.options ?? []).map((o) => [o.id, { key: o.id, label: o.name, color: o.color }]));
    optionKeys.set(property, (keys = { none: { key: NO_VALUE, label: `No ${property.name}` }, options }));
  }
  return keys;
}

/** The no-value group of a property. */
export function noValueGroup(property: PropertyRecord): GroupKey {
  return keysOf(property).none;
}

function relative(d: number): GroupKey {
  if (d === 0) return { key: 'r3', label: 'Today' };
  if (d === -1) return { key: 'r2', label: 'Yesterday' };
  if (d === 1) return { key: 'r4', label: 'Tomorrow' };
  if (d >= -7 && d < -1) return { key: 'r1', label: 'Previous 7 days' };
  if (d >= -30 && d < -7) return { key: 'r0', label: 'Previous 30 days' };
  if (d > 1 && d <= 7) return { key: 'r5', label: 'Next 7 days' };
  if (d > 7 && d <= 30) return { key: 'r6', label: 'Next 30 days' };
  return d < -30 ? { key: 'r_', label: 'Older' } : { key: 'r7', label: 'Later' };
}

/** The bucket of an instant for a date grouping's granularity. */
export function dateBucket(t: number, granularity: string | undefined, now: number): GroupKey {
  switch (granularity) {
    case 'day':
      return { key: toStoredDate(t), label: formatDatePattern(t, 'MMM D, YYYY') };
    case 'week': {
      const monday = startOfWeek(t);
      return { key: `w${toStoredDate(monday)}`, label: `Week of ${formatDatePattern(monday, 'MMM D, YYYY')}` };
    }
    case 'year': {
      const year = String(new Date(t).getFullYear());
      return { key: `y${year}`, label: year };
    }
    case 'relative':
      return relative(dayDifference(t, now));
    default:
      return { key: `m${toStoredDate(t).slice(0, 7)}`, label: formatDatePattern(t, 'MMMM YYYY') };
  }
}

function itemGroup(v: ComputedValue): GroupKey {
  if (typeof v === 'object' && v !== null && !isList(v) && (v.kind === 'page' || v.kind === 'person')) {
    return { key: v.id, label: valueText(v) || 'Untitled' };
  }
  const text = valueText(v);
  return { key: `t${text}`, label: text };
}

/** The groups of a row under a grouping on a property whose groups follow the stored value; undefined for other properties. */
export function storedGroups(property: PropertyRecord, row: RowRecord): GroupKey[] | undefined {
  const stored = row.values[property.id];
  switch (property.type) {
    case 'select':
    case 'status': {
      const keys = keysOf(property);
      return [(typeof stored === 'string' && keys.options.get(stored)) || keys.none];
    }
    case 'multi_select': {
      const keys = keysOf(property);
      const groups = (Array.isArray(stored) ? stored : []).flatMap((id) => keys.options.get(id) ?? []);
      return groups.length > 0 ? groups : [keys.none];
    }
    case 'checkbox':
      return [stored === true ? CHECKED : UNCHECKED];
    default:
      return undefined;
  }
}

/** The groups of a computed value under a grouping on a property whose groups follow the computed value. */
export function valueGroups(property: PropertyRecord, v: ComputedValue, grouping: Pick<Grouping, 'granularity' | 'bucket'>, now: number): GroupKey[] {
  if (v === null || v === '' || (isList(v) && v.length === 0)) return [noValueGroup(property)];
  if (isDateValue(v)) return [dateBucket(v.start, grouping.granularity, now)];
  if (typeof v === 'number') {
    const b = grouping.bucket ?? 0;
    if (b > 0) {
      const low = Math.floor(v / b) * b;
      return [{ key: `n${low}`, label: `${low} to ${low + b}` }];
    }
    return [{ key: `n${v}`, label: String(v) }];
  }
  if (typeof v === 'boolean') return [v ? CHECKED : UNCHECKED];
  if (isList(v)) return v.map(itemGroup);
  return [itemGroup(v)];
}

/** The groups listed even when empty: options in their order (a status group by group), or the two checkbox groups. */
export function predefinedGroups(property: PropertyRecord): GroupKey[] {
  const options = property.options ?? [];
  switch (property.type) {
    case 'select':
    case 'multi_select':
      return options.map((o) => ({ key: o.id, label: o.name, color: o.color }));
    case 'status': {
      const grouped = (property.statusGroups ?? []).flatMap((g) => g.optionIds);
      const loose = options.filter((o) => !grouped.includes(o.id)).map((o) => o.id);
      return [...grouped, ...loose].flatMap((id) => {
        const o = optionById(property, id);
        return o ? [{ key: o.id, label: o.name, color: o.color }] : [];
      });
    }
    case 'checkbox':
      return [UNCHECKED, CHECKED];
    default:
      return [];
  }
}
