import { tree, type HierarchyPointNode } from 'd3-hierarchy';
import type { MapNode } from '../model/records';
import type { MapSnapshot } from '../model/snapshot';
import type { Size } from './estimateSize';
import { anchored, layoutTree } from './layoutTree';
import { separate, type MutablePoint } from './separate';

type Positions = Map<string, MutablePoint>;

/** Levels downwards ("tree-down") or to the right ("tree-right"), packed by the tidy-tree algorithm. */
export function hierarchyLayout(snapshot: MapSnapshot, sizeOf: (node: MapNode) => Size, direction: 'down' | 'right'): Positions {
  const root = layoutTree(snapshot);
  const out: Positions = new Map();
  if (!root) return out;
  let W = 0;
  let H = 0;
  root.each((n) => {
    const size = sizeOf(n.data);
    W = Math.max(W, size.w);
    H = Math.max(H, size.h);
  });
  const [breadth, levels] = direction === 'down' ? [Math.max(150, W + 20), Math.max(120, H + 80)] : [Math.max(52, H + 14), Math.max(240, W + 80)];
  const laid = tree<MapNode>()
    .nodeSize([breadth, levels])
    .separation((a, b) => (a.parent === b.parent ? 1 : 1.25))(root);
  laid.each((n) => out.set(n.data.id, direction === 'down' ? { x: n.x, y: n.y } : { x: n.y, y: n.x }));
  return anchored(snapshot, out);
}

/** The tidy tree bent around the central idea, squashed vertically, overlaps pushed apart. */
export function radialLayout(snapshot: MapSnapshot, sizeOf: (node: MapNode) => Size): Positions {
  const root = layoutTree(snapshot);
  const out: Positions = new Map();
  if (!root) return out;
  const leaves = root.leaves().length;
  const height = root.height;
  let M = 0;
  root.each((n) => (M = Math.max(M, sizeOf(n.data).w)));
  const D = Math.max(1, height);
  const R = Math.max(D * 240, (leaves * 78) / (2 * Math.PI), D * M * 0.9);
  const laid = tree<MapNode>()
    .size([2 * Math.PI, R])
    .separation((a, b) => (a.parent === b.parent ? 1 : 2) / Math.max(1, a.depth))(root);
  // A lone or collapsed centre has depth 0 everywhere: dividing by at least 1 keeps it finite.
  const deepest = Math.max(1, height);
  laid.each((n: HierarchyPointNode<MapNode>) => {
    const r = (n.depth * R) / deepest;
    out.set(n.data.id, { x: Math.cos(n.x - Math.PI / 2) * r, y: Math.sin(n.x - Math.PI / 2) * r * 0.82 });
  });
  const central = snapshot.meta.centralNodeId ?? undefined;
  const byId = (id: string): Size => sizeOf(snapshot.nodes.get(id)!);
  separate(out, byId, central === undefined ? { gap: 10, passes: 24 } : { fixed: central, gap: 10, passes: 24 });
  return anchored(snapshot, out);
}
