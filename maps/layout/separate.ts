import type { Size } from './estimateSize';

/** Options of the overlap removal. */
export interface SeparateOptions {
  /** Ideas that must not move: one id or a test. */
  readonly fixed?: string | ((id: string) => boolean);
  readonly gap?: number;
  readonly passes?: number;
}

/** A position the overlap removal may move in place. */
export interface MutablePoint {
  x: number;
  y: number;
}

/**
 * Pushes overlapping cards apart along their smaller overlap, sweeping over cards sorted by
 * left edge; fixed cards stay. Every coordinate ends rounded to a whole pixel.
 */
export function separate(
  positions: Map<string, MutablePoint>,
  sizeOf: (id: string) => Size,
  { fixed, gap = 10, passes = 24 }: SeparateOptions = {},
): Map<string, MutablePoint> {
  const isFixed = typeof fixed === 'function' ? fixed : (id: string) => id === fixed;
  const entries = [...positions].map(([id, p]) => ({ p, size: sizeOf(id), fixed: isFixed(id) }));
  for (let pass = 0; pass < passes; pass++) {
    entries.sort((a, b) => a.p.x - a.size.w / 2 - (b.p.x - b.size.w / 2));
    let found = false;
    for (let i = 0; i < entries.length; i++) {
      const a = entries[i]!;
      const limit = a.p.x + a.size.w / 2 + gap;
      for (let j = i + 1; j < entries.length; j++) {
        const b = entries[j]!;
        if (b.p.x - b.size.w / 2 > limit) break;
        const ox = (a.size.w + b.size.w) / 2 + gap - Math.abs(a.p.x - b.p.x);
        const oy = (a.size.h + b.size.h) / 2 + gap - Math.abs(a.p.y - b.p.y);
        if (ox <= 0 || oy <= 0) continue;
        found = true;
        if (a.fixed && b.fixed) continue;
        const share = a.fixed ? 0 : b.fixed ? 1 : 0.5;
        const axis = oy < ox ? 'y' : 'x';
        const overlap = axis === 'y' ? oy : ox;
        const sign = a.p[axis] <= b.p[axis] ? -1 : 1;
        a.p[axis] += sign * share * overlap;
        b.p[axis] -= sign * (1 - share) * overlap;
      }
    }
    if (!found) break;
  }
  for (const { p } of entries) {
    p.x = Math.round(p.x);
    p.y = Math.round(p.y);
  }
  return positions;
}
