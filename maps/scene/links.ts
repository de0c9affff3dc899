import { arrowhead, labelPoint, linkCurve, pathOf, seedOf, strokeWidth, type CurveStyle } from './geometry';
import type { Point } from './viewport';

/** A link as drawn: a tree link to a parent, or a cross-link routed to visible ideas. */
export interface DrawnLink {
  readonly id: string;
  readonly a: string;
  readonly b: string;
  readonly kind: 'tree' | 'link';
  readonly strength: number;
  readonly directed: boolean;
  readonly label: string;
  readonly depth: number;
  /** Whether an end was replaced by a visible ancestor. */
  readonly rerouted: boolean;
}

/** The drawing of one link, ready for SVG. */
export interface LinkShape {
  readonly d: string;
  readonly width: number;
  readonly arrow: string | null;
  readonly label: Point | null;
}

/** The path, stroke, arrowhead and label place of a link between two placed cards. */
export function linkShape(link: DrawnLink, a: Point, b: Point, style: CurveStyle, targetSize: { w: number; h: number } | undefined): LinkShape {
  const curve = linkCurve(a, b, link.kind, style, seedOf(link.id));
  const arrow = link.directed ? arrowhead(curve, targetSize) : null;
  const r1 = (n: number) => Math.round(n * 10) / 10;
  return {
    d: pathOf(curve),
    width: strokeWidth(link.kind, link.depth, link.strength),
    arrow: arrow && `M${arrow.map((p) => `${r1(p.x)},${r1(p.y)}`).join(' L')} Z`,
    label: link.label ? labelPoint(curve) : null,
  };
}
