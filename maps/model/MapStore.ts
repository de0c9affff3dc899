import * as Y from 'yjs';
import { newId } from '../../core/ids';
import { orderKeyIn, type Placement } from '../../core/workspace';
import { MapStoreCore, type WriteOptions } from './MapStoreCore';
import { LAYOUTS, nodeDefaults, readerOf, strengthOf, type MapEdge, type NodeFields, type Viewport } from './records';
import { deleteNodesIn, duplicateIn, writeEntry } from './branchEdits';

/** What a new idea is made from: any fields, an id, a parent and a place among siblings. */
export type NewNode = Partial<NodeFields> & { readonly id?: string; readonly afterId?: string | null; readonly beforeId?: string | null };

/** The fields of a new link. */
export interface EdgeOptions {
  readonly label?: string;
  readonly directed?: boolean;
  readonly strength?: number;
  readonly id?: string;
  readonly createdAt?: number;
}

/** The writable fields of a link. */
export type EdgePatch = Partial<Omit<MapEdge, 'id'>>;

const PLACEMENT_KEYS = new Set(['id', 'parentId', 'afterId', 'beforeId']);

/** Writes a plain value only when its JSON form differs from the stored one (or the default). */
function setIfChanged(map: Y.Map<unknown>, key: string, value: unknown, fallback?: unknown): boolean {
  const stored = map.has(key) ? map.get(key) : fallback;
  if (JSON.stringify(stored) === JSON.stringify(value)) return false;
  map.set(key, value);
  return true;
}

function unit(dx: number, dy: number): [number, number] {
  const length = Math.hypot(dx, dy) || 1;
  return [dx / length, dy / length];
}

/**
 * The only reader and writer of a map's page document: ideas in a repaired tree, cross-links,
 * groups, the layout and the viewport, each edit one transaction and (unless quiet) one undo step.
 */
export class MapStore extends MapStoreCore {
  private entry(id: string): Y.Map<unknown> | undefined {
    const value = this.nodes.get(id);
    return value instanceof Y.Map ? value : undefined;
  }

  /**
   * The order key for an idea placed under a parent; a neighbour that is not there appends,
   * rather than colliding with the first sibling's key.
   */
  siblingKey(parentId: string | null, placement: Placement, excludeId?: string): string {
    const siblings = this.childrenOf(parentId);
    const found = (id: string | null | undefined): boolean => !!id && siblings.some((node) => node.id === id && id !== excludeId);
    const resolved: Placement = placement.afterId ? (found(placement.afterId) ? { afterId: placement.afterId } : {}) : placement;
    return orderKeyIn(siblings, resolved, excludeId);
  }

  /** Returns the central idea's id, adopting the first root or creating the idea when there is none. */
  init(title = 'Central idea'): string {
    const snap = this.snapshot();
    if (snap.meta.centralNodeId !== null) return snap.meta.centralNodeId;
    const first = snap.children.get(null)?.[0]?.id ?? snap.nodes.keys().next().value;
    if (first !== undefined) {
      this.quietly(() => this.meta.set('centralNodeId', first));
      return first;
    }
    let id = '';
    this.quietly(() => {
      this.meta.set('schemaVersion', 1);
      this.meta.set('layout', 'free');
      id = this.addNode({ title, size: 4, x: 0, y: 0 });
      this.meta.set('centralNodeId', id);
    });
    return id;
  }

  /** Adds an idea with every field written; returns its id. */
  addNode(fields: NewNode = {}): string {
    const id = fields.id ?? newId('idea');
    const parentId = fields.parentId && this.node(fields.parentId) ? fields.parentId : null;
    const order = this.siblingKey(parentId, { afterId: fields.afterId ?? null, beforeId: fields.beforeId ?? null });
    const values: Record<string, unknown> = { ...nodeDefaults(this.now()), parentId, order };
    for (const [key, value] of Object.entries(fields)) {
      if (!PLACEMENT_KEYS.has(key) && value !== undefined) values[key] = value;
    }
    this.write(() => {
      writeEntry(this.nodes, id, values);
      this.noteAdded(id, parentId);
    });
    return id;
  }

  /** The suggested centre of a new child: along the branch, or around a root. */
  childPosition(id: string): { x: number; y: number } {
    const node = this.node(id);
    if (!node) return { x: 0, y: 0 };
    const parentId = this.parentOf(id);
    const parent = parentId === null ? undefined : this.node(parentId);
    const kids = this.childrenOf(id);
    const [c, d] = parent ? unit(node.x - parent.x, node.y - parent.y) : [1, 0];
    if (!parent && kids.length > 0) {
      const a = (kids.length * 2.399963) % (2 * Math.PI);
      return { x: node.x + Math.cos(a) * 300, y: node.y + Math.sin(a) * 220 };
    }
    const last = kids.at(-1);
    if (last) return { x: last.x - d * 72, y: last.y + c * 72 };
    return { x: node.x + c * 260, y: node.y + d * 260 };
  }

  /** Adds a child at the suggested place unless the fields give one; returns its id. */
  addChild(id: string, fields: NewNode = {}): string {
    return this.addNode({ ...this.childPosition(id), ...fields, parentId: id });
  }

  /** Adds an idea right after this one among its siblings; throws for an unknown idea. */
  addSibling(id: string, fields: NewNode = {}): string {
    const node = this.node(id);
    if (!node) throw new Error(`Unknown node ${id}`);
    const parentId = this.parentOf(id);
    if (parentId === null) {
      if (id === this.centralId) return this.addChild(id, fields);
      return this.addNode({ x: node.x, y: node.y + 90, ...fields, parentId: null, afterId: id });
    }
    const parent = this.node(parentId)!;
    const [u, v] = unit(node.x - parent.x, node.y - parent.y);
    return this.addNode({ x: node.x - v * 72, y: node.y + u * 72, ...fields, parentId, afterId: id });
  }

  /** Writes the changed fields of an idea; editing the text of an unchecked suggestion checks it. */
  updateNode(id: string, patch: Partial<NodeFields>, options: WriteOptions = {}): void {
    const entry = this.entry(id);
    if (!entry) return;
    const defaults = nodeDefaults(0) as unknown as Record<string, unknown>;
    this.write(() => {
      let wrote = false;
      for (const [key, value] of Object.entries(patch)) {
        if (value !== undefined && key !== 'id' && setIfChanged(entry, key, value, defaults[key])) wrote = true;
      }
      if (!wrote) return;
      if (!options.quiet && !('aiUnverified' in patch) && entry.get('aiUnverified') === true && ('title' in patch || 'description' in patch)) {
        entry.set('aiUnverified', false);
      }
      entry.set('updatedAt', this.now());
    }, options);
  }

  /** Stores free positions, rounded to a tenth of a pixel, as one undo step. */
  setPositions(positions: ReadonlyMap<string, { x: number; y: number }> | Readonly<Record<string, { x: number; y: number }>>): void {
    const entries = positions instanceof Map ? [...positions] : Object.entries(positions);
    this.write(() => {
      for (const [id, { x, y }] of entries) {
        const entry = this.entry(id);
        if (!entry || !Number.isFinite(x) || !Number.isFinite(y)) continue;
        setIfChanged(entry, 'x', Math.round(x * 10) / 10);
        setIfChanged(entry, 'y', Math.round(y * 10) / 10);
      }
    });
  }

  /** Whether the idea may move under the new parent (null: become a root). */
  canReparent(id: string, parentId: string | null): boolean {
    if (!this.node(id)) return false;
    if (parentId === null) return true;
    if (!this.node(parentId) || parentId === id || id === this.centralId) return false;
    return !this.isAncestor(id, parentId);
  }

  /** Moves an idea under a new parent, at a place among its new siblings. */
  reparent(id: string, parentId: string | null, placement: Placement = {}): boolean {
    if (!this.canReparent(id, parentId)) return false;
    if (id === this.centralId && parentId === null && !placement.afterId && !placement.beforeId) return true;
    const order = this.siblingKey(parentId, placement, id);
    const entry = this.entry(id)!;
    this.write(() => {
      entry.set('parentId', parentId);
      entry.set('order', order);
      entry.set('updatedAt', this.now());
    });
    return true;
  }

  /** Makes the previous sibling the parent, after its last child. */
  indent(id: string): boolean {
    const siblings = this.childrenOf(this.parentOf(id));
    const at = siblings.findIndex((node) => node.id === id);
    const previous = siblings[at - 1];
    if (at < 0 || !previous) return false;
    if (previous.collapsed) this.updateNode(previous.id, { collapsed: false }, { quiet: true });
    return this.reparent(id, previous.id);
  }

  /** Moves the idea to its grandparent, directly after its former parent. */
  outdent(id: string): boolean {
    const parentId = this.parentOf(id);
    if (parentId === null) return false;
    return this.reparent(id, this.parentOf(parentId), { afterId: parentId });
  }

  /** Moves an idea one place up (-1) or down (+1) among its siblings; nothing goes before the central idea. */
  moveAmongSiblings(id: string, step: -1 | 1): boolean {
    const parentId = this.parentOf(id);
    const siblings = this.childrenOf(parentId);
    const at = siblings.findIndex((node) => node.id === id);
    const target = siblings[at + step];
    if (at < 0 || !target || (parentId === null && target.id === this.centralId)) return false;
    const order = this.siblingKey(parentId, step < 0 ? { beforeId: target.id } : { afterId: target.id }, id);
    const entry = this.entry(id)!;
    this.write(() => entry.set('order', order));
    return true;
  }

  /** Deletes ideas with their branches, or lifts their children into their place; returns the removed ids. */
  deleteNodes(ids: readonly string[], mode: 'branch' | 'lift' = 'branch'): string[] {
    const wanted = ids.filter((id) => id !== this.centralId && this.node(id));
    if (wanted.length === 0) return [];
    let removed: string[] = [];
    this.write(() => {
      removed = deleteNodesIn(this, wanted, mode);
    });
    return removed;
  }

  /** Copies an idea and its branch beside it; returns the top copy's id, or null. */
  duplicate(id: string, offset: { x: number; y: number } = { x: 40, y: 40 }): string | null {
    if (!this.node(id)) return null;
    let top: string | null = null;
    this.write(() => {
      top = duplicateIn(this, id, offset);
    });
    return top;
  }

  /** Links two ideas unless they are the same, missing or already linked; returns the new link's id or null. */
  addEdge(a: string, b: string, options: EdgeOptions = {}): string | null {
    if (a === b || !this.node(a) || !this.node(b) || this.edgeBetween(a, b)) return null;
    const id = options.id && !this.edges.has(options.id) ? options.id : newId('link');
    this.write(() => {
      const entry = new Y.Map<unknown>();
      entry.set('sourceId', a);
      entry.set('targetId', b);
      entry.set('label', options.label ?? '');
      entry.set('directed', options.directed ?? false);
      entry.set('strength', strengthOf(options.strength ?? 2));
      entry.set('createdAt', options.createdAt ?? this.now());
      this.edges.set(id, entry);
    });
    return id;
  }

  /** Writes the changed fields of a link; a strength is always stored rounded and limited. */
  updateEdge(id: string, patch: EdgePatch, options: WriteOptions = {}): void {
    const entry = this.edges.get(id);
    if (!(entry instanceof Y.Map)) return;
    this.write(() => {
      for (const [key, value] of Object.entries(patch)) {
        if (value === undefined || key === 'id') continue;
        if (key === 'strength') {
          const rounded = Math.round(Number(value));
          entry.set('strength', Number.isNaN(rounded) ? 2 : Math.min(5, Math.max(1, rounded)));
        } else setIfChanged(entry, key, value);
      }
    }, options);
  }

  /** Swaps a link's ends. */
  reverseEdge(id: string): void {
    const entry = this.edges.get(id);
    if (!(entry instanceof Y.Map)) return;
    const get = readerOf(entry);
    this.write(() => {
      const source = get('sourceId');
      entry.set('sourceId', get('targetId'));
      entry.set('targetId', source);
    });
  }

  /** Deletes links. */
  deleteEdges(ids: readonly string[]): void {
    const existing = ids.filter((id) => this.edges.has(id));
    if (existing.length > 0) this.write(() => existing.forEach((id) => this.edges.delete(id)));
  }

  /** Creates a group holding the listed ideas; returns its id. */
  addGroup(label: string, ids: readonly string[], colour: string | null = null): string {
    const id = newId('group');
    this.write(() => {
      const entry = new Y.Map<unknown>();
      entry.set('label', label);
      entry.set('colour', colour);
      this.groups.set(id, entry);
      for (const nodeId of ids) this.entry(nodeId)?.set('groupId', id);
    });
    return id;
  }

  /** Writes a group's changed label or colour. */
  updateGroup(id: string, patch: { label?: string; colour?: string | null }, options: WriteOptions = {}): void {
    const entry = this.groups.get(id);
    if (!(entry instanceof Y.Map)) return;
    this.write(() => {
      for (const [key, value] of Object.entries(patch)) if (value !== undefined) setIfChanged(entry, key, value);
    }, options);
  }

  /** Puts ideas into a group, or out of every group with null or an unknown group. */
  setGroup(ids: readonly string[], groupId: string | null): void {
    const group = groupId !== null && this.groups.has(groupId) ? groupId : null;
    this.write(() => {
      for (const id of ids) {
        const entry = this.entry(id);
        if (entry) setIfChanged(entry, 'groupId', group, null);
      }
    });
  }

  /** Removes a group and clears it from its ideas. */
  deleteGroup(id: string): void {
    if (!this.groups.has(id)) return;
    this.write(() => {
      this.groups.delete(id);
      for (const node of this.snapshot().nodes.values()) if (node.groupId === id) this.entry(node.id)?.set('groupId', null);
    });
  }

  /** Chooses the map's arrangement. */
  setLayout(name: string): void {
    if (this.snapshot().meta.layout === name) return;
    this.write(() => this.meta.set('layout', name));
  }

  /** Stores the viewport as bookkeeping, skipping moves too small to matter. */
  setViewport(viewport: Viewport): void {
    const stored = this.getViewport();
    if (stored && Math.abs(stored.x - viewport.x) < 0.5 && Math.abs(stored.y - viewport.y) < 0.5 && Math.abs(stored.zoom - viewport.zoom) < 0.001) {
      return;
    }
    const value = { x: Math.round(viewport.x), y: Math.round(viewport.y), zoom: Math.round(viewport.zoom * 1000) / 1000 };
    this.write(() => this.view.set('viewport', value), { quiet: true });
  }

  /** Whether a layout name is one of the known arrangements. */
  static isLayout(name: unknown): name is (typeof LAYOUTS)[number] {
    return (LAYOUTS as readonly unknown[]).includes(name);
  }
}
