import { generateKeyBetween, generateNKeysBetween } from 'fractional-indexing';
import * as Y from 'yjs';
import { newId } from '../../core/ids';
import type { MapStoreCore } from './MapStoreCore';
import type { MapNode } from './records';


/** Stores a record as a new nested shared map under its id, skipping undefined values. */
export function writeEntry(map: Y.Map<unknown>, id: string, values: Readonly<Record<string, unknown>>): void {
  const entry = new Y.Map<unknown>();
  for (const [key, value] of Object.entries(values)) if (value !== undefined) entry.set(key, value);
  map.set(id, entry);
}

function keyBetween(lower: string | null, upper: string | null): string {
  return generateKeyBetween(lower, lower !== null && upper !== null && lower >= upper ? null : upper);
}

/**
 * The tree as it changes during one delete: lifting moves children, so later ids in the
 * same call see those moves rather than the snapshot taken before the write.
 */
class WorkingTree {
  readonly parent = new Map<string, string | null>();
  readonly order = new Map<string, string>();
  readonly removed = new Set<string>();

  constructor(private readonly store: MapStoreCore) {}

  parentOf(id: string): string | null {
    return this.parent.has(id) ? this.parent.get(id)! : this.store.parentOf(id);
  }

  orderOf(node: MapNode): string {
    return this.order.get(node.id) ?? node.order;
  }

  children(parentId: string | null): MapNode[] {
    const out: MapNode[] = [];
    for (const node of this.store.snapshot().nodes.values()) {
      if (!this.removed.has(node.id) && this.parentOf(node.id) === parentId) out.push(node);
    }
    return out.sort((a, b) => {
      const [ka, kb] = [this.orderOf(a), this.orderOf(b)];
      if (ka !== kb) return ka < kb ? -1 : 1;
      return a.id < b.id ? -1 : 1;
    });
  }
}

/** Removes ideas inside an open write, as branches or lifting their children; returns the removed ids. */
export function deleteNodesIn(store: MapStoreCore, ids: readonly string[], mode: 'branch' | 'lift'): string[] {
  const tree = new WorkingTree(store);
  const removed: string[] = [];
  const remove = (id: string): void => {
    tree.removed.add(id);
    removed.push(id);
    store.nodes.delete(id);
  };
  for (const id of ids) {
    if (tree.removed.has(id)) continue;
    const node = store.node(id)!;
    if (mode === 'branch') {
      const stack = [id];
      while (stack.length > 0) {
        const at = stack.pop()!;
        stack.push(...tree.children(at).map((child) => child.id));
        remove(at);
      }
      continue;
    }
    const parentId = tree.parentOf(id);
    const siblings = tree.children(parentId);
    const after = siblings[siblings.findIndex((sibling) => sibling.id === id) + 1];
    let lower: string | null = tree.orderOf(node);
    const upper = after ? tree.orderOf(after) : null;
    for (const child of tree.children(id)) {
      const key = keyBetween(lower, upper);
      lower = key;
      tree.parent.set(child.id, parentId);
      tree.order.set(child.id, key);
      const entry = store.nodes.get(child.id) as Y.Map<unknown>;
      entry.set('parentId', parentId);
      entry.set('order', key);
      if (child.x === node.x && child.y === node.y) entry.set('x', child.x + 20);
    }
    remove(id);
  }
  const gone = new Set(removed);
  for (const [id, value] of store.edges) {
    const entry = value instanceof Y.Map ? value : null;
    if (entry && (gone.has(entry.get('sourceId') as string) || gone.has(entry.get('targetId') as string))) store.edges.delete(id);
  }
  return removed;
}

/** What duplicating asks of the store beyond reading: the sibling-key rule. */
export interface KeyedStore extends MapStoreCore {
  siblingKey(parentId: string | null, placement: { afterId?: string | null }): string;
}

/** Copies an idea and its branch, shifted by the offset, inside an open write; returns the top copy's id. */
export function duplicateIn(store: KeyedStore, id: string, offset: { x: number; y: number }): string {
  const snap = store.snapshot();
  const copies = new Map<string, string>([[id, newId('idea')]]);
  const keys = new Map<string, string>();
  const now = store.now();
  const isCentral = id === snap.meta.centralNodeId;
  const topParent = isCentral ? id : (snap.parentOf.get(id) ?? null);
  keys.set(id, isCentral ? store.siblingKey(id, {}) : store.siblingKey(topParent, { afterId: id }));
  const queue = [id];
  for (let i = 0; i < queue.length; i++) {
    const at = queue[i]!;
    const kids = snap.children.get(at) ?? [];
    const childKeys = generateNKeysBetween(null, null, kids.length);
    kids.forEach((child, index) => {
      copies.set(child.id, newId('idea'));
      keys.set(child.id, childKeys[index]!);
      queue.push(child.id);
    });
  }
  for (const at of queue) {
    const { id: _original, ...node } = snap.nodes.get(at)!;
    writeEntry(store.nodes, copies.get(at)!, {
      ...node,
      parentId: at === id ? topParent : copies.get(snap.parentOf.get(at)!)!,
      order: keys.get(at)!,
      x: node.x + offset.x,
      y: node.y + offset.y,
      pageId: null,
      createdAt: now,
      updatedAt: now,
      ...(at === id && isCentral ? { title: `${node.title} (copy)`, size: 3 } : {}),
    });
  }
  for (const edge of snap.edges.values()) {
    const source = copies.get(edge.sourceId);
    const target = copies.get(edge.targetId);
    if (source === undefined || target === undefined) continue;
    writeEntry(store.edges, newId('link'), {
      sourceId: source,
      targetId: target,
      label: edge.label,
      directed: edge.directed,
      strength: edge.strength,
      createdAt: edge.createdAt,
    });
  }
  return copies.get(id)!;
}
