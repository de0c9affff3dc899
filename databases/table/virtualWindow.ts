/** Which lines of a long list are drawn: indices [start, end) and the space left above and below them. */
export interface VirtualRange {
  readonly start: number;
  readonly end: number;
  /** The height of the lines above `start`, drawn as empty space. */
  readonly before: number;
  /** The height of the lines from `end` on, drawn as empty space. */
  readonly after: number;
}

/** The top of every line and the total height, from the lines' heights. */
export function lineOffsets(heights: ArrayLike<number>): Float64Array {
  const offsets = new Float64Array(heights.length + 1);
  for (let i = 0; i < heights.length; i++) offsets[i + 1] = (offsets[i] as number) + (heights[i] as number);
  return offsets;
}

// The last line whose top is at or above y.
function lineAt(offsets: Float64Array, y: number): number {
  let low = 0;
  let high = offsets.length - 2;
  while (low < high) {
    const mid = (low + high + 1) >> 1;
    if ((offsets[mid] as number) <= y) low = mid;
    else high = mid - 1;
  }
  return Math.max(0, low);
}

/**
 * The lines that meet the visible band [top, bottom) (in the list's own coordinates) widened by
 * `margin` pixels on each side. A band wholly outside the list still draws nothing but spacers.
 */
export function visibleRange(offsets: Float64Array, top: number, bottom: number, margin: number): VirtualRange {
  const count = offsets.length - 1;
  const total = offsets[count] as number;
  const from = top - margin;
  const to = bottom + margin;
  if (count === 0 || to <= 0 || from >= total || to <= from) {
    const start = from >= total ? count : 0;
    return { start, end: start, before: offsets[start] as number, after: total - (offsets[start] as number) };
  }
  const start = lineAt(offsets, Math.max(0, from));
  let end = lineAt(offsets, Math.min(total, to)) + 1;
  if ((offsets[end - 1] as number) >= to) end -= 1;
  end = Math.max(end, start + 1);
  return { start, end, before: offsets[start] as number, after: total - (offsets[end] as number) };
}

/** Whether two ranges draw the same lines. */
export function sameRange(a: VirtualRange, b: VirtualRange): boolean {
  return a.start === b.start && a.end === b.end && a.before === b.before && a.after === b.after;
}
