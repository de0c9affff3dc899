/** The items of a long list worth drawing, and the room the others take before and after them. */
export interface WindowSlice {
  /** The first drawn item. */
  readonly start: number;
  /** One past the last drawn item. */
  readonly end: number;
  /** Pixels the items before `start` take. */
  readonly before: number;
  /** Pixels the items from `end` on take. */
  readonly after: number;
}

/**
 * The items of a list that overlap a band of it, from `from` to `to` pixels below its top;
 * every item's size is read once, which at tens of thousands of items is still far below a frame.
 */
export function windowSlice(count: number, sizeOf: (index: number) => number, from: number, to: number): WindowSlice {
  let at = 0;
  let start = count;
  let before = 0;
  for (let i = 0; i < count; i++) {
    const size = sizeOf(i);
    if (at + size > from) {
      start = i;
      before = at;
      break;
    }
    at += size;
  }
  let end = start;
  let drawn = before;
  while (end < count && drawn < to) drawn += sizeOf(end++);
  let after = 0;
  for (let i = end; i < count; i++) after += sizeOf(i);
  // A band that lies past the end still draws nothing, but keeps the full height.
  if (start === count) before = at;
  return { start, end, before, after };
}

/** Splits items into rows of a fixed number of columns, as a grid lays them out. */
export function gridRows<T>(items: readonly T[], columns: number): T[][] {
  const rows: T[][] = [];
  const n = Math.max(1, Math.floor(columns));
  for (let i = 0; i < items.length; i += n) rows.push(items.slice(i, i + n));
  return rows;
}
