import type { FormulaDatabase } from '../formulas';
import type { SortRecord } from '../schema';
import { compareText, compareValues, isDateValue, isList, optionById, valueText, type ComputedValue, type PropertyRecord, type RowRecord } from '../values';
import type { TextRanks } from './TextRanks';
import type { ValueComputer as Computer } from './viewValues';

/** What sorting reads values from. */
type ValueComputer = Pick<Computer, 'value'>;

// A sort key: nothing (sorts last), an option position, or a value.
type Key = ComputedValue;

function optionIndex(property: PropertyRecord, id: unknown): number {
  const option = optionById(property, id);
  return option ? (property.options ?? []).indexOf(option) : -1;
}

function keyOf(property: PropertyRecord, row: RowRecord, computer: ValueComputer): Key {
  switch (property.type) {
    case 'select':
    case 'status': {
      const i = optionIndex(property, row.values[property.id]);
      return i < 0 ? null : i;
    }
    case 'multi_select': {
      const stored = row.values[property.id];
      const indexes = (Array.isArray(stored) ? stored : []).map((id) => optionIndex(property, id)).filter((i) => i >= 0);
      return indexes.length === 0 ? null : Math.min(...indexes);
    }
    default:
      break;
  }
  let v = computer.value(row, property);
  if (isList(v)) v = v.length === 0 ? null : valueText(v);
  else if (typeof v === 'object' && v !== null && (v.kind === 'page' || v.kind === 'person')) v = valueText(v);
  return v === '' ? null : v;
}

function compareKeys(a: ComputedValue, b: ComputedValue): number {
  return compareValues(a, b) ?? compareText(valueText(a), valueText(b));
}

// One sort's keys as plain numbers when every key has the same numeric reading (numbers, dates
// by start, true/false, option positions, texts by their kept rank); NaN stands for no key.
// Undefined when the keys are mixed and need the general comparison.
function numericKeys(keys: readonly Key[], ranks: TextRanks | undefined): Float64Array | undefined {
  const out = new Float64Array(keys.length);
  let kind: string | undefined;
  for (let i = 0; i < keys.length; i++) {
    const v = keys[i] ?? null;
    if (v === null) {
      out[i] = NaN;
      continue;
    }
    const k = isDateValue(v) ? 'date' : typeof v;
    if (kind !== undefined && kind !== k) return undefined;
    kind = k;
    if (k === 'string' && ranks) out[i] = ranks.rank(v as string);
    else if (k === 'number') out[i] = v as number;
    else if (k === 'boolean') out[i] = v ? 1 : 0;
    else if (k === 'date') out[i] = (v as { start: number }).start;
    else return undefined;
  }
  return out;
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
  const columns = active.map(({ property }) => {
    const keys = rows.map((row) => keyOf(property, row, computer));
    if (ranks) ranks.add(keys.filter((key): key is string => typeof key === 'string'));
    return { keys, numbers: numericKeys(keys, ranks) };
  });
  const order = rows.map((_, i) => i);
  order.sort((x, y) => {
    for (let c = 0; c < columns.length; c++) {
      const { keys, numbers } = columns[c]!;
      const sign = active[c]!.sign;
      if (numbers) {
        const a = numbers[x]!;
        const b = numbers[y]!;
        const aNone = a !== a;
        const bNone = b !== b;
        if (aNone || bNone) {
          if (aNone !== bNone) return aNone ? 1 : -1;
          continue;
        }
        if (a !== b) return (a < b ? -1 : 1) * sign;
        continue;
      }
      const a = keys[x] as Key;
      const b = keys[y] as Key;
      if (a === null || b === null) {
        if (a !== b) return a === null ? 1 : -1;
        continue;
      }
      const d = compareKeys(a, b);
      if (d !== 0) return d * sign;
    }
    return x - y;
  });
  return order.map((i) => rows[i] as RowRecord);
}
