import type { MapSnapshot } from '../model/snapshot';
import type { DrawnLink } from '../scene/links';

/** The nearest visible idea at or above an idea, or null. */
function visibleSelfOrAncestor(snapshot: MapSnapshot, visible: ReadonlySet<string>, id: string): string | null {
  for (let at: string | null = id; at !== null; at = snapshot.parentOf.get(at) ?? null) if (visible.has(at)) return at;
  return null;
}

/**
 * The links to draw: one tree link per visible idea with a visible parent, and every cross-link
 * routed to the nearest visible idea at each end (dashed when an end was replaced).
 */
export function drawnLinks(snapshot: MapSnapshot, visible: ReadonlySet<string>): DrawnLink[] {
  const out: DrawnLink[] = [];
  for (const id of visible) {
    const parent = snapshot.parentOf.get(id) ?? null;
    if (parent === null || !visible.has(parent)) continue;
    out.push({ id: `t:${id}`, a: parent, b: id, kind: 'tree', strength: 2, directed: false, label: '', depth: snapshot.depth.get(id) ?? 1, rerouted: false });
  }
  for (const edge of snapshot.edges.values()) {
    const a = visibleSelfOrAncestor(snapshot, visible, edge.sourceId);
    const b = visibleSelfOrAncestor(snapshot, visible, edge.targetId);
    if (a === null || b === null || a === b) continue;
    out.push({
      id: edge.id,
      a,
      b,
      kind: 'link',
      strength: edge.strength,
      directed: edge.directed,
      label: edge.label,
      depth: 0,
      rerouted: a !== edge.sourceId || b !== edge.targetId,
    });
  }
  return out;
}

/**
 * What a layout depends on. Measured card sizes are part of it (rounded to 10 pixels), so a
 * retitled idea whose card grows is re-spaced instead of overlapping its neighbours.
 */
export function layoutKey(snapshot: MapSnapshot, layout: string, visible: ReadonlySet<string>, measured: (id: string) => { w: number; h: number } | undefined): string {
  if (layout === 'free') return `free:${snapshot.version}`;
  const parts: string[] = [layout];
  for (const id of visible) {
    const node = snapshot.nodes.get(id)!;
    const size = measured(id);
    parts.push(`${id}<${snapshot.parentOf.get(id) ?? ''}:${node.size}${node.collapsed ? 'c' : ''}:${size ? `${Math.round(size.w / 10)}x${Math.round(size.h / 10)}` : '-'}`);
  }
  if (layout === 'force') for (const edge of snapshot.edges.values()) parts.push(`${edge.sourceId}>${edge.targetId}*${edge.strength}`);
  return parts.join('|');
}
