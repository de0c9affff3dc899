import type { RowRecord } from '../values';
import type { StoreCore } from './StoreCore';

const byCreation = (a: RowRecord, b: RowRecord): number =>
  a.createdAt - b.createdAt || (a.id < b.id ? -1 : a.id > b.id ? 1 : 0);

/** The last number a unique-id property issued, 0 when none. */
export function lastNumber(core: StoreCore, dbId: string, propId: string): number {
  const n = core.nested(dbId, 'counters').get(propId);
  return typeof n === 'number' && Number.isFinite(n) ? n : 0;
}

/** Issues the next number of a unique-id property and advances its counter. */
export function issueNumber(core: StoreCore, dbId: string, propId: string): number {
  const n = lastNumber(core, dbId, propId) + 1;
  core.nested(dbId, 'counters').set(propId, n);
  return n;
}

/** Numbers every row without a number, in order of creation, continuing from the counter. */
export function numberRows(core: StoreCore, dbId: string, propId: string): void {
  let n = lastNumber(core, dbId, propId);
  const start = n;
  for (const row of [...core.rows(dbId)].sort(byCreation)) {
    if (typeof row.values[propId] === 'number') continue;
    n += 1;
    core.workspace.setProp(row.id, propId, n, { touch: false });
  }
  if (n !== start || !core.nested(dbId, 'counters').has(propId)) core.nested(dbId, 'counters').set(propId, n);
  core.forgetRows(dbId);
}

/**
 * Gives fresh numbers to rows that share one, as two devices adding rows at once produce:
 * the earliest-created row keeps the number, the others get the next free ones in creation
 * order. The outcome depends only on the merged state, so every device writes the same.
 */
export function repairNumbers(core: StoreCore, dbId: string): void {
  const db = core.database(dbId);
  if (!db) return;
  for (const property of db.properties) {
    if (property.type !== 'unique_id') continue;
    const holders = new Map<number, RowRecord[]>();
    let max = lastNumber(core, dbId, property.id);
    for (const row of core.rows(dbId)) {
      const n = row.values[property.id];
      if (typeof n !== 'number') continue;
      max = Math.max(max, n);
      const list = holders.get(n);
      if (list) list.push(row);
      else holders.set(n, [row]);
    }
    const renumber = [...holders.values()]
      .filter((list) => list.length > 1)
      .flatMap((list) => list.sort(byCreation).slice(1))
      .sort(byCreation);
    if (renumber.length === 0) continue;
    for (const row of renumber) core.workspace.setProp(row.id, property.id, ++max, { touch: false });
    core.nested(dbId, 'counters').set(property.id, max);
    core.forgetRows(dbId);
  }
}
