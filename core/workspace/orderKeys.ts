import { generateKeyBetween } from 'fractional-indexing';

/** Where a page goes in a list: after one page, before another, or (with neither) at the end. */
export interface Placement {
  readonly afterId?: string | null | undefined;
  readonly beforeId?: string | null | undefined;
}

/** Anything kept in a list sorted by order key: pages, map ideas. */
export interface Ordered {
  readonly id: string;
  readonly order: string;
}

/**
 * The order key for an entry placed within a sorted list, leaving out the entry being moved.
 * Equal neighbour keys, made concurrently on two clients, drop the upper one so insertion never fails.
 */
export function orderKeyIn(list: readonly Ordered[], { afterId, beforeId }: Placement, excludeId?: string): string {
  const pages = excludeId === undefined ? list : list.filter((page) => page.id !== excludeId);
  let lower: string | null = null;
  let upper: string | null = null;
  const last = pages.at(-1);
  if (afterId) {
    const at = pages.findIndex((page) => page.id === afterId);
    lower = at >= 0 ? pages[at]!.order : null;
    upper = pages[at + 1]?.order ?? null;
  } else if (beforeId) {
    const at = pages.findIndex((page) => page.id === beforeId);
    // A neighbour that is not in the list appends, rather than colliding with the first key.
    if (at >= 0) {
      upper = pages[at]!.order;
      lower = pages[at - 1]?.order ?? null;
    } else {
      lower = last?.order ?? null;
    }
  } else {
    lower = last?.order ?? null;
  }
  if (lower !== null && upper !== null && lower >= upper) upper = null;
  return generateKeyBetween(lower, upper);
}
