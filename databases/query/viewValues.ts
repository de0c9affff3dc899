import type { ComputedValue, PropertyRecord, RowRecord } from '../values';

/** Where a query reads values: a formula computer, or a memo over one. */
export interface ValueComputer {
  value(row: RowRecord, property: PropertyRecord): ComputedValue;
  readonly now: number;
}

// Values read straight off the row cost less to read again than to look up.
const STORED = new Set(['title', 'text', 'url', 'email', 'phone', 'number', 'checkbox', 'select', 'status']);

const memos = new WeakMap<ValueComputer, ValueComputer>();

/**
 * The values of a computer as queries read them: every formula, rollup and list value is kept
 * for as long as the computer lives (one workspace version), so filtering, sorting, grouping and
 * footers over the same rows compute each cell once, also across queries of that version.
 */
export function viewValues(computer: ValueComputer): ValueComputer {
  const known = memos.get(computer);
  if (known) return known;
  const byProperty = new Map<string, Map<string, ComputedValue>>();
  const memo: ValueComputer = {
    get now() {
      return computer.now;
    },
    value(row, property) {
      if (STORED.has(property.type)) return computer.value(row, property);
      let rows = byProperty.get(property.id);
      if (!rows) byProperty.set(property.id, (rows = new Map()));
      const hit = rows.get(row.id);
      if (hit !== undefined || rows.has(row.id)) return hit as ComputedValue;
      const v = computer.value(row, property);
      rows.set(row.id, v);
      return v;
    },
  };
  memos.set(computer, memo);
  memos.set(memo, memo);
  return memo;
}
