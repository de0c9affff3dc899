import { generateKeyBetween } from 'fractional-indexing';

/** Anything placed by an order key; ties are broken by id. */
export interface Ordered {
  readonly id: string;
  readonly order: string;
}

/** The list order of records: order key by code units, then id. */
export function byOrder(a: Ordered, b: Ordered): number {
  if (a.order !== b.order) return a.order < b.order ? -1 : 1;
  return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
}

/** A key between two neighbours; neighbours out of order (made concurrently) drop the upper bound. */
export function keyBetween(lower: string | null | undefined, upper: string | null | undefined): string {
  const low = lower ?? null;
  let high = upper ?? null;
  if (low !== null && high !== null && low >= high) high = null;
  return generateKeyBetween(low, high);
}

/** The key for a record placed after `afterId` (or at the end) in a sorted list. */
export function keyAfter(list: readonly Ordered[], afterId?: string | null): string {
  const at = afterId ? list.findIndex((r) => r.id === afterId) : -1;
  if (at < 0) return keyBetween(list.at(-1)?.order, null);
  return keyBetween(list[at]?.order, list[at + 1]?.order);
}

/** The key for a record placed just before `beforeId` (or at the end), leaving the record itself out. */
export function keyBefore(list: readonly Ordered[], beforeId: string | null | undefined, selfId: string): string {
  const others = list.filter((r) => r.id !== selfId);
  const at = beforeId ? others.findIndex((r) => r.id === beforeId) : -1;
  if (at < 0) return keyBetween(others.at(-1)?.order, null);
  return keyBetween(others[at - 1]?.order, others[at]?.order);
}
