import type { FormulaDatabase } from '../formulas';
import type { SortRecord } from '../schema';
import { compareText, compareValues, isList, optionById, valueText, type ComputedValue, type PropertyRecord, type RowRecord } from '../values';
import type { TextRanks } from './TextRanks';

/** What sorting reads values from. */
export interface ValueComputer {
  value(row: RowRecord, property: PropertyRecord): ComputedValue;
}

// A sort key: nothing (sorts last), an option position, or a value; texts carry their rank
// once ranked, so most comparisons are between two numbers.
type Key = null | { readonly v: ComputedValue; readonly rank: number };

function optionIndex(property: PropertyRecord, id: unknown): number {
  const option = optionById(property, id);
  return option ? (property.options ?? []).indexOf(option) : -1;
}

function keyOf(property: PropertyRecord, row: RowRecord, computer: ValueComputer): Key {
  switch (property.type) {
    case 'select':
    case 'status': {
      const i = optionIndex(property, row.values[property.id]);
      return i < 0 ? null : { v: i, rank: -1 };
    }
    case 'multi_select': {
      const stored = row.values[property.id];
      const indexes = (Array.isArray(stored) ? stored : []).map((id) => optionIndex(property, id)).filter((i) => i >= 0);
      return indexes.length === 0 ? null : { v: Math.min(...indexes), rank: -1 };
    }
    default:
      break;
  }
  let v = computer.value(row, property);
  if (isList(v)) v = v.length === 0 ? null : valueText(v);
  else if (typeof v === 'object' && v !== null && (v.kind === 'page' || v.kind === 'person')) v = valueText(v);
  return v === null || v === '' ? null : { v, rank: -1 };
}

function compareKeys(a: NonNullable<Key>, b: NonNullable<Key>): number {
  if (a.rank >= 0 && b.rank >= 0) return a.rank - b.rank;
  return compareValues(a.v, b.v) ?? compareText(valueText(a.v), valueText(b.v));
}

/**
 * Rows in the order of the sorts: keys are computed once per row, rows without a key go last
 * in both directions, and ties keep their previous order. Sorts on missing properties are ignored.
 */
export function sortRows(
  database: FormulaDatabase,
  rows: readonly RowRecord[],
  sorts: readonly SortRecord[],
  computer: ValueComputer,
  ranks?: TextRanks,
): RowRecord[] {
  const active = sorts.flatMap((s) => {
    const property = database.properties.find((p) => p.id === s.propertyId);
    return property ? [{ property, sign: s.direction === 'desc' ? -1 : 1 }] : [];
  });
  if (active.length === 0) return [...rows];
  const keyed = rows.map((row, index) => ({ row, index, keys: active.map(({ property }) => keyOf(property, row, computer)) }));
  if (ranks) {
    const texts: string[] = [];
    for (const { keys } of keyed) for (const key of keys) if (key && typeof key.v === 'string') texts.push(key.v);
    ranks.add(texts);
    for (const { keys } of keyed) {
      keys.forEach((key, i) => {
        if (key && typeof key.v === 'string') keys[i] = { v: key.v, rank: ranks.rank(key.v) };
      });
    }
  }
  keyed.sort((x, y) => {
    for (let i = 0; i < active.length; i++) {
      const a = x.keys[i] as Key;
      const b = y.keys[i] as Key;
      if (a === null || b === null) {
        if (a !== b) return a === null ? 1 : -1;
        continue;
      }
      const c = compareKeys(a, b);
      if (c !== 0) return c * (active[i] as { sign: number }).sign;
    }
    return x.index - y.index;
  });
  return keyed.map((k) => k.row);
}
