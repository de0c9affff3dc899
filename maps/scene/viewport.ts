import type { Viewport } from '../model/records';

/** The zoom range every gesture, key and fit is held to. */
export const MIN_ZOOM = 0.03;
export const MAX_ZOOM = 2.5;

/** A point in screen or world pixels. */
export interface Point {
  readonly x: number;
  readonly y: number;
}

/** An axis-aligned rectangle. */
export interface Box {
  readonly x: number;
  readonly y: number;
  readonly w: number;
  readonly h: number;
}

/** Holds a zoom inside the allowed range. */
export function clampZoom(zoom: number): number {
  return Math.min(MAX_ZOOM, Math.max(MIN_ZOOM, Number.isFinite(zoom) ? zoom : 1));
}

/** Where a world point is drawn. */
export function toScreen(v: Viewport, p: Point): Point {
  return { x: p.x * v.zoom + v.x, y: p.y * v.zoom + v.y };
}

/** The world point under a screen point. */
export function toWorld(v: Viewport, p: Point): Point {
  return { x: (p.x - v.x) / v.zoom, y: (p.y - v.y) / v.zoom };
}

/** The viewport zoomed by a factor with the world point under the screen point kept in place. */
export function zoomAbout(v: Viewport, screen: Point, factor: number): Viewport {
  const zoom = clampZoom(v.zoom * factor);
  const world = toWorld(v, screen);
  return { x: screen.x - world.x * zoom, y: screen.y - world.y * zoom, zoom };
}

/** The world rectangle seen through a canvas of the given size, grown by a margin in screen pixels. */
export function visibleWorld(v: Viewport, size: { w: number; h: number }, margin = 0): Box {
  const m = margin / v.zoom;
  return { x: -v.x / v.zoom - m, y: -v.y / v.zoom - m, w: size.w / v.zoom + 2 * m, h: size.h / v.zoom + 2 * m };
}

/** The viewport that frames a world box in the clear area, with padding and a zoom limit. */
export function fitBox(box: Box, clear: Box, { padding = 60, maxZoom = 1.2 }: { padding?: number; maxZoom?: number } = {}): Viewport {
  const zoom = clampZoom(Math.min((clear.w - 2 * padding) / Math.max(1, box.w), (clear.h - 2 * padding) / Math.max(1, box.h), maxZoom));
  const cx = box.x + box.w / 2;
  const cy = box.y + box.h / 2;
  return { x: clear.x + clear.w / 2 - cx * zoom, y: clear.y + clear.h / 2 - cy * zoom, zoom };
}

/** The part of the canvas not covered by bars and panels, at least 100 × 100. */
export function clearArea(size: { w: number; h: number }, insets: { top: number; right: number; bottom: number; left: number }): Box {
  return { x: insets.left, y: insets.top, w: Math.max(100, size.w - insets.left - insets.right), h: Math.max(100, size.h - insets.top - insets.bottom) };
}

/** The union of boxes, or null for none. */
export function unionOf(boxes: Iterable<Box>): Box | null {
  let x0 = Infinity;
  let y0 = Infinity;
  let x1 = -Infinity;
  let y1 = -Infinity;
  for (const b of boxes) {
    x0 = Math.min(x0, b.x);
    y0 = Math.min(y0, b.y);
    x1 = Math.max(x1, b.x + b.w);
    y1 = Math.max(y1, b.y + b.h);
  }
  return x0 === Infinity ? null : { x: x0, y: y0, w: x1 - x0, h: y1 - y0 };
}

/** Whether two boxes meet. */
export function meets(a: Box, b: Box): boolean {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

/** The box of a card of a given size centred on a point. */
export function boxAround(p: Point, size: { w: number; h: number }): Box {
  return { x: p.x - size.w / 2, y: p.y - size.h / 2, w: size.w, h: size.h };
}

/**
 * The world area a drawn layer is given: the needed box grown and snapped out to a coarse grid,
 * kept while it still holds the needed box and is not far too large, so it seldom changes.
 */
export function layerExtent(needed: Box | null, current: Box | null, step = 2048): Box | null {
  if (!needed) return current;
  const holds = current !== null && current.x <= needed.x && current.y <= needed.y && current.x + current.w >= needed.x + needed.w && current.y + current.h >= needed.y + needed.h;
  const x0 = Math.floor((needed.x - step / 2) / step) * step;
  const y0 = Math.floor((needed.y - step / 2) / step) * step;
  const snapped = { x: x0, y: y0, w: Math.ceil((needed.x + needed.w + step / 2) / step) * step - x0, h: Math.ceil((needed.y + needed.h + step / 2) / step) * step - y0 };
  if (holds && current.w * current.h <= 4 * snapped.w * snapped.h) return current;
  return snapped;
}
