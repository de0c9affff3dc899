import type { LayoutName, MapEdge, MapGroup, MapNode } from './records';

/** The meta values as read. */
export interface MapMeta {
  readonly schemaVersion: number;
  readonly centralNodeId: string | null;
  /** The stored layout name, not checked against the known layouts. */
  readonly layout: LayoutName | string;
}

/** An immutable view of a map with its tree repaired, rebuilt once per change. */
export interface MapSnapshot {
  readonly version: number;
  readonly meta: MapMeta;
  readonly nodes: ReadonlyMap<string, MapNode>;
  /** Only links whose two ends exist and differ. */
  readonly edges: ReadonlyMap<string, MapEdge>;
  readonly groups: ReadonlyMap<string, MapGroup>;
  readonly parentOf: ReadonlyMap<string, string | null>;
  /** Ordered children by parent id; null holds the roots, the central idea first. */
  readonly children: ReadonlyMap<string | null, readonly MapNode[]>;
  readonly depth: ReadonlyMap<string, number>;
}

/** What a snapshot is built from: every node and link already normalised, in stored order. */
export interface SnapshotParts {
  readonly version: number;
  readonly nodes: ReadonlyMap<string, MapNode>;
  readonly edges: readonly MapEdge[];
  readonly groups: ReadonlyMap<string, MapGroup>;
  readonly schemaVersion: unknown;
  readonly centralNodeId: unknown;
  readonly layout: unknown;
}

/** Sibling order: by order key, ties by id, the same on every replica. */
export function byOrder(a: MapNode, b: MapNode): number {
  if (a.order !== b.order) return a.order < b.order ? -1 : 1;
  return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
}

/** The node of a cycle that becomes a root: the newest edit, ties to the greater id. */
function cycleBreaker(cycle: readonly MapNode[]): MapNode {
  let best = cycle[0]!;
  for (const node of cycle) {
    if (node.updatedAt > best.updatedAt || (node.updatedAt === best.updatedAt && node.id > best.id)) best = node;
  }
  return best;
}

/**
 * The effective parent of every node: the central idea and nodes with a missing, self or
 * dangling parent are roots, and each parent cycle is broken at the same node on every replica.
 */
function effectiveParents(nodes: ReadonlyMap<string, MapNode>, centralId: string | null): Map<string, string | null> {
  const parent = new Map<string, string | null>();
  for (const node of nodes.values()) {
    const p = node.parentId;
    parent.set(node.id, node.id === centralId || p === null || p === node.id || !nodes.has(p) ? null : p);
  }
  const finished = new Set<string>();
  for (const start of nodes.keys()) {
    if (finished.has(start)) continue;
    const walk: string[] = [];
    const onPath = new Map<string, number>();
    let at: string | null = start;
    while (at !== null && !finished.has(at) && !onPath.has(at)) {
      onPath.set(at, walk.length);
      walk.push(at);
      at = parent.get(at) ?? null;
    }
    if (at !== null && onPath.has(at)) {
      const cycle = walk.slice(onPath.get(at)).map((id) => nodes.get(id)!);
      parent.set(cycleBreaker(cycle).id, null);
    }
    for (const id of walk) finished.add(id);
  }
  return parent;
}

/** Builds the snapshot from normalised parts. */
export function buildSnapshot(parts: SnapshotParts): MapSnapshot {
  const { nodes } = parts;
  const centralNodeId = typeof parts.centralNodeId === 'string' && nodes.has(parts.centralNodeId) ? parts.centralNodeId : null;
  const edges = new Map<string, MapEdge>();
  for (const edge of parts.edges) {
    if (edge.sourceId !== edge.targetId && nodes.has(edge.sourceId) && nodes.has(edge.targetId)) edges.set(edge.id, edge);
  }
  const parentOf = effectiveParents(nodes, centralNodeId);
  const groupsByParent = new Map<string | null, MapNode[]>();
  groupsByParent.set(null, []);
  for (const node of nodes.values()) {
    const p = parentOf.get(node.id) ?? null;
    let list = groupsByParent.get(p);
    if (!list) groupsByParent.set(p, (list = []));
    list.push(node);
  }
  for (const list of groupsByParent.values()) list.sort(byOrder);
  const roots = groupsByParent.get(null)!;
  if (centralNodeId !== null) {
    const at = roots.findIndex((node) => node.id === centralNodeId);
    if (at > 0) roots.unshift(...roots.splice(at, 1));
  }
  const depth = new Map<string, number>();
  const queue: MapNode[] = [...roots];
  for (const root of roots) depth.set(root.id, 0);
  for (let i = 0; i < queue.length; i++) {
    const node = queue[i]!;
    const d = depth.get(node.id)! + 1;
    for (const child of groupsByParent.get(node.id) ?? []) {
      depth.set(child.id, d);
      queue.push(child);
    }
  }
  return {
    version: parts.version,
    meta: {
      schemaVersion: typeof parts.schemaVersion === 'number' ? parts.schemaVersion : 1,
      centralNodeId,
      layout: typeof parts.layout === 'string' ? parts.layout : 'free',
    },
    nodes,
    edges,
    groups: parts.groups,
    parentOf,
    children: groupsByParent,
    depth,
  };
}

/** Ids of every descendant of a node in pre-order, children in sibling order. */
export function descendantsIn(snapshot: MapSnapshot, id: string): string[] {
  const out: string[] = [];
  const stack = [...(snapshot.children.get(id) ?? [])].reverse();
  while (stack.length > 0) {
    const node = stack.pop()!;
    out.push(node.id);
    const kids = snapshot.children.get(node.id);
    if (kids) for (let i = kids.length - 1; i >= 0; i--) stack.push(kids[i]!);
  }
  return out;
}

/** Every node in pre-order from the roots; with `visibleOnly`, nothing below a collapsed idea. */
export function orderedIn(snapshot: MapSnapshot, visibleOnly = false): MapNode[] {
  const out: MapNode[] = [];
  const roots = snapshot.children.get(null) ?? [];
  const stack = [...roots].reverse();
  while (stack.length > 0) {
    const node = stack.pop()!;
    out.push(node);
    if (visibleOnly && node.collapsed) continue;
    const kids = snapshot.children.get(node.id);
    if (kids) for (let i = kids.length - 1; i >= 0; i--) stack.push(kids[i]!);
  }
  return out;
}
