import type { Point } from './viewport';

/** A cubic Bézier curve from p0 to p3. */
export interface Curve {
  readonly p0: Point;
  readonly p1: Point;
  readonly p2: Point;
  readonly p3: Point;
}

/** How tree links bend: along the levels of a hierarchy, or organically. */
export type CurveStyle = 'vertical' | 'horizontal' | 'organic';

/** An id's stable pseudo-random number in -1..1 (FNV-1a over its code units). */
export function seedOf(id: string): number {
  let hash = 2166136261;
  for (let i = 0; i < id.length; i++) {
    hash ^= id.charCodeAt(i);
    hash = Math.imul(hash, 16777619);
  }
  return ((hash >>> 0) / 4294967295) * 2 - 1;
}

/** The curve of a link between two centres. */
export function linkCurve(a: Point, b: Point, kind: 'tree' | 'link', style: CurveStyle, seed: number): Curve {
  const dx = b.x - a.x;
  const dy = b.y - a.y;
  if (kind === 'tree' && style === 'vertical') return { p0: a, p1: { x: a.x, y: a.y + dy / 2 }, p2: { x: b.x, y: b.y - dy / 2 }, p3: b };
  if (kind === 'tree' && style === 'horizontal') return { p0: a, p1: { x: a.x + dx / 2, y: a.y }, p2: { x: b.x - dx / 2, y: b.y }, p3: b };
  const length = Math.hypot(dx, dy) || 1;
  const nx = -dy / length;
  const ny = dx / length;
  const bend = length * (kind === 'tree' ? 0.07 + 0.05 * Math.abs(seed) : 0.18) * (seed < 0 ? -1 : 1);
  return {
    p0: a,
    p1: { x: a.x + 0.3 * dx + nx * bend, y: a.y + 0.3 * dy + ny * bend },
    p2: { x: a.x + 0.68 * dx + 0.55 * nx * bend, y: a.y + 0.68 * dy + 0.55 * ny * bend },
    p3: b,
  };
}

/** The point at parameter t. */
export function pointAt(c: Curve, t: number): Point {
  const u = 1 - t;
  const [a, b, d, e] = [u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t];
  return { x: a * c.p0.x + b * c.p1.x + d * c.p2.x + e * c.p3.x, y: a * c.p0.y + b * c.p1.y + d * c.p2.y + e * c.p3.y };
}

/** The unit tangent at parameter t. */
export function tangentAt(c: Curve, t: number): Point {
  const u = 1 - t;
  const x = 3 * u * u * (c.p1.x - c.p0.x) + 6 * u * t * (c.p2.x - c.p1.x) + 3 * t * t * (c.p3.x - c.p2.x);
  const y = 3 * u * u * (c.p1.y - c.p0.y) + 6 * u * t * (c.p2.y - c.p1.y) + 3 * t * t * (c.p3.y - c.p2.y);
  const length = Math.hypot(x, y) || 1;
  return { x: x / length, y: y / length };
}

const r1 = (n: number): number => Math.round(n * 10) / 10;

/** The SVG path text of a curve, coordinates to one decimal. */
export function pathOf(c: Curve): string {
  return `M${r1(c.p0.x)},${r1(c.p0.y)} C${r1(c.p1.x)},${r1(c.p1.y)} ${r1(c.p2.x)},${r1(c.p2.y)} ${r1(c.p3.x)},${r1(c.p3.y)}`;
}

/** The stroke width: tree links thin out with depth, cross-links thicken with strength. */
export function strokeWidth(kind: 'tree' | 'link', depth: number, strength: number): number {
  return kind === 'tree' ? Math.max(1, 2.6 - depth * 0.45) : 0.9 + strength * 0.42;
}

function inside(p: Point, centre: Point, half: { w: number; h: number }): boolean {
  return Math.abs(p.x - centre.x) <= half.w && Math.abs(p.y - centre.y) <= half.h;
}

/** The last parameter outside a card box around the curve's end (bisection between lo and hi). */
export function exitParameter(c: Curve, centre: Point, half: { w: number; h: number }, lo: number, hi: number, fromEnd: boolean): number {
  let [a, b] = [lo, hi];
  let outside = fromEnd ? a : b;
  for (let i = 0; i < 14; i++) {
    const mid = (a + b) / 2;
    const out = !inside(pointAt(c, mid), centre, half);
    if (fromEnd) {
      if (out) [a, outside] = [mid, mid];
      else b = mid;
    } else if (out) [b, outside] = [mid, mid];
    else a = mid;
  }
  return outside;
}

/** The arrowhead of a directed link, its tip just outside the target card grown by 3 pixels. */
export function arrowhead(c: Curve, target: { w: number; h: number } | undefined): [Point, Point, Point] {
  const half = { w: (target?.w ?? 120) / 2 + 3, h: (target?.h ?? 36) / 2 + 3 };
  const t = exitParameter(c, c.p3, half, 0.3, 1, true);
  const tip = pointAt(c, t);
  const d = tangentAt(c, t);
  const m = { x: -d.y, y: d.x };
  return [
    tip,
    { x: tip.x - 11.2 * d.x + 5.6 * m.x, y: tip.y - 11.2 * d.y + 5.6 * m.y },
    { x: tip.x - 11.2 * d.x - 5.6 * m.x, y: tip.y - 11.2 * d.y - 5.6 * m.y },
  ];
}

/** Where a link's label sits: the curve's midpoint, 6 pixels up, rounded. */
export function labelPoint(c: Curve): Point {
  const p = pointAt(c, 0.5);
  return { x: Math.round(p.x), y: Math.round(p.y - 6) };
}
