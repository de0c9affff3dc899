import { hierarchy, type HierarchyNode } from 'd3-hierarchy';
import type { MapNode } from '../model/records';
import type { MapSnapshot } from '../model/snapshot';

/** The ideas that are laid out and drawn: everything not below a collapsed idea. */
export function visibleIds(snapshot: MapSnapshot): Set<string> {
  const out = new Set<string>();
  const stack = [...(snapshot.children.get(null) ?? [])].reverse();
  while (stack.length > 0) {
    const node = stack.pop()!;
    out.add(node.id);
    if (node.collapsed) continue;
    const kids = snapshot.children.get(node.id) ?? [];
    for (let i = kids.length - 1; i >= 0; i--) stack.push(kids[i]!);
  }
  return out;
}

/** The idea the automatic layouts keep in place: the central idea, else the first root. */
export function anchorOf(snapshot: MapSnapshot): MapNode | undefined {
  const id = snapshot.meta.centralNodeId;
  return (id !== null ? snapshot.nodes.get(id) : undefined) ?? snapshot.children.get(null)?.[0];
}

/**
 * The one rooted tree the tree layouts arrange: the central idea (or the first root) on top,
 * collapsed ideas without children, every other root hung last under the top.
 */
export function layoutTree(snapshot: MapSnapshot): HierarchyNode<MapNode> | null {
  const roots = snapshot.children.get(null) ?? [];
  const top = anchorOf(snapshot);
  if (!top) return null;
  const childrenOf = (node: MapNode): MapNode[] => {
    const kids = node.collapsed ? [] : [...(snapshot.children.get(node.id) ?? [])];
    if (node === top) kids.push(...roots.filter((root) => root !== top));
    return kids;
  };
  return hierarchy(top, childrenOf);
}

/** Moves a computed arrangement so the anchor idea keeps its stored place, rounded to whole pixels. */
export function anchored(snapshot: MapSnapshot, positions: Map<string, { x: number; y: number }>): Map<string, { x: number; y: number }> {
  const anchor = anchorOf(snapshot);
  const at = anchor ? positions.get(anchor.id) : undefined;
  const dx = anchor && at ? anchor.x - at.x : 0;
  const dy = anchor && at ? anchor.y - at.y : 0;
  for (const p of positions.values()) {
    p.x = Math.round(p.x + dx);
    p.y = Math.round(p.y + dy);
  }
  return positions;
}
