import { boxAround, meets, type Box, type Point } from './viewport';

/** How much a card shows at the current zoom. */
export type Detail = 'near' | 'mid' | 'far';

/** The level of detail: "far" earlier in larger maps, so crowded maps stay legible and fast. */
export function levelOfDetail(zoom: number, drawn: number): Detail {
  const far = drawn > 300 ? 0.45 : drawn > 120 ? 0.32 : 0.2;
  if (zoom < far) return 'far';
  return zoom < 0.7 ? 'mid' : 'near';
}

/** Maps with more ideas than this hide off-screen cards. */
export const CULL_ABOVE = 220;

/** Off-screen margin, in screen pixels, inside which cards stay shown. */
export const CULL_MARGIN = 240;

/**
 * What culling hides: cards entirely outside the area (the seen world grown by the margin),
 * and links whose ends are both hidden and whose span misses the area.
 */
export function culled(
  positions: ReadonlyMap<string, Point>,
  sizeOf: (id: string) => { w: number; h: number },
  links: Iterable<{ id: string; a: string; b: string }>,
  area: Box,
): { ideas: Set<string>; links: Set<string> } {
  const ideas = new Set<string>();
  const hiddenLinks = new Set<string>();
  if (positions.size <= CULL_ABOVE) return { ideas, links: hiddenLinks };
  for (const [id, p] of positions) if (!meets(boxAround(p, sizeOf(id)), area)) ideas.add(id);
  for (const link of links) {
    if (!ideas.has(link.a) || !ideas.has(link.b)) continue;
    const pa = positions.get(link.a)!;
    const pb = positions.get(link.b)!;
    const box = { x: Math.min(pa.x, pb.x), y: Math.min(pa.y, pb.y), w: Math.abs(pa.x - pb.x), h: Math.abs(pa.y - pb.y) };
    if (!meets(box, area)) hiddenLinks.add(link.id);
  }
  return { ideas, links: hiddenLinks };
}
