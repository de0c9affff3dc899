import * as Y from 'yjs';
import { Listeners } from '../../core/state';
import { MapOrigin } from './origins';
import { FIELDS, readEdge, readGroup, readNode, readerOf, type MapEdge, type MapGroup, type MapNode, type Viewport } from './records';
import { buildSnapshot, byOrder, descendantsIn, orderedIn, type MapSnapshot } from './snapshot';

/** Options of a map store. */
export interface MapStoreOptions {
  /** How many undo steps are kept; the oldest go first. */
  readonly undoSteps?: number;
}

/** How a write is recorded: one undo step (default), merged with the previous edits, or never undoable. */
export interface WriteOptions {
  readonly merge?: boolean;
  readonly quiet?: boolean;
}

/** Edits within this many milliseconds of each other form one undo step unless a boundary is forced. */
const MERGE_MS = 400;

/**
 * The reading half of a map store: it observes the map's shared maps, keeps the snapshot
 * and a cache of normalised ideas current, owns the undo history and the one write step.
 */
export class MapStoreCore {
  /** The map's shared maps. */
  readonly meta: Y.Map<unknown>;
  readonly nodes: Y.Map<unknown>;
  readonly edges: Y.Map<unknown>;
  readonly groups: Y.Map<unknown>;
  readonly view: Y.Map<unknown>;
  /** This store's undo history over meta, ideas, links and groups (never the viewport). */
  readonly undo: Y.UndoManager;
  /** Origin of this store's undoable edits. */
  readonly localOrigin = new MapOrigin('local');
  /** Origin of this store's bookkeeping writes, never undone. */
  readonly quietOrigin = new MapOrigin('quiet');
  /** The clock for every time stamp the store writes. */
  now: () => number = Date.now;

  private version = 0;
  private cached: MapSnapshot | null = null;
  private readonly nodeCache = new Map<string, MapNode>();
  private readonly dirty = new Set<string>();
  private allDirty = true;
  private depth = 0;
  /** Ideas added by the write still running, with their parents: the snapshot shows them only after it. */
  private readonly added = new Map<string, string | null>();
  private readonly listeners = new Listeners();
  private readonly detach: (() => void)[] = [];

  constructor(
    readonly doc: Y.Doc,
    options: MapStoreOptions = {},
  ) {
    this.meta = doc.getMap(FIELDS.meta);
    this.nodes = doc.getMap(FIELDS.nodes);
    this.edges = doc.getMap(FIELDS.edges);
    this.groups = doc.getMap(FIELDS.groups);
    this.view = doc.getMap(FIELDS.view);
    const steps = options.undoSteps ?? 100;
    // Made before the store's own transaction handler, so the stacks are current when listeners run.
    this.undo = new Y.UndoManager([this.meta, this.nodes, this.edges, this.groups], {
      captureTimeout: MERGE_MS,
      trackedOrigins: new Set([this.localOrigin]),
    });
    const onAdded = (): void => {
      while (this.undo.undoStack.length > steps) this.undo.undoStack.shift();
      this.listeners.notify();
    };
    const onPopped = (): void => this.listeners.notify();
    this.undo.on('stack-item-added', onAdded);
    this.undo.on('stack-item-popped', onPopped);
    const markNodes = (events: Y.YEvent<Y.AbstractType<unknown>>[]): void => this.markDirty(events);
    this.nodes.observeDeep(markNodes);
    const watched = [this.meta, this.nodes, this.edges, this.groups];
    const afterTransaction = (tr: Y.Transaction): void => {
      if (!watched.some((type) => tr.changedParentTypes.has(type as unknown as Parameters<typeof tr.changedParentTypes.has>[0]))) return;
      this.version++;
      this.cached = null;
      this.listeners.notify();
    };
    doc.on('afterTransaction', afterTransaction);
    this.detach.push(
      () => this.nodes.unobserveDeep(markNodes),
      () => doc.off('afterTransaction', afterTransaction),
      () => this.undo.off('stack-item-added', onAdded),
      () => this.undo.off('stack-item-popped', onPopped),
    );
  }

  private markDirty(events: Y.YEvent<Y.AbstractType<unknown>>[]): void {
    for (const event of events) {
      if (event.target === this.nodes) {
        for (const key of (event as Y.YMapEvent<unknown>).keysChanged) this.dirty.add(key);
        continue;
      }
      const head = event.path[0];
      if (typeof head === 'string') this.dirty.add(head);
      else this.allDirty = true;
    }
  }

  /** The change counter. */
  readonly getVersion = (): number => this.version;

  /** Adds a listener for every change of the map and of the undo stacks; returns its remover. */
  readonly subscribe = (listener: () => void): (() => void) => this.listeners.add(listener);

  /** The current snapshot, rebuilt only after a change. */
  snapshot(): MapSnapshot {
    return (this.cached ??= this.rebuild());
  }

  /** Drops the cached snapshot and every cached idea. */
  invalidate(): void {
    this.cached = null;
    this.allDirty = true;
  }

  private rebuild(): MapSnapshot {
    const nodes = new Map<string, MapNode>();
    const cache = this.nodeCache;
    if (this.allDirty) cache.clear();
    for (const [id, value] of this.nodes) {
      let node = this.allDirty || this.dirty.has(id) ? undefined : cache.get(id);
      if (!node) {
        node = readNode(id, readerOf(value));
        cache.set(id, node);
      }
      nodes.set(id, node);
    }
    for (const id of this.dirty) if (!this.nodes.has(id)) cache.delete(id);
    this.dirty.clear();
    this.allDirty = false;
    const edges: MapEdge[] = [];
    for (const [id, value] of this.edges) {
      const edge = readEdge(id, readerOf(value));
      if (edge) edges.push(edge);
    }
    const groups = new Map<string, MapGroup>();
    for (const [id, value] of this.groups) groups.set(id, readGroup(id, readerOf(value)));
    return buildSnapshot({
      version: this.version,
      nodes,
      edges,
      groups,
      schemaVersion: this.meta.get('schemaVersion'),
      centralNodeId: this.meta.get('centralNodeId'),
      layout: this.meta.get('layout'),
    });
  }

  /**
   * The one write step. A normal write is exactly one undo step; merge writes close together
   * join one step; quiet writes are never undone. Writes inside `transact` join its step.
   */
  protected write(fn: () => void, { merge = false, quiet = false }: WriteOptions = {}): void {
    if (this.depth > 0) {
      fn();
      return;
    }
    const bounded = !merge && !quiet;
    if (bounded) this.undo.stopCapturing();
    this.depth++;
    try {
      this.doc.transact(fn, quiet ? this.quietOrigin : this.localOrigin);
    } finally {
      this.depth--;
      this.added.clear();
    }
    if (bounded) this.undo.stopCapturing();
  }

  /** Records an idea the running write added, so later edits of the same write can find and place under it. */
  protected noteAdded(id: string, parentId: string | null): void {
    if (this.depth > 0) this.added.set(id, parentId);
  }

  private addedNode(id: string): MapNode | undefined {
    if (!this.added.has(id)) return undefined;
    const value = this.nodes.get(id);
    return value instanceof Y.Map ? readNode(id, readerOf(value)) : undefined;
  }

  /** Runs several edits as one transaction and one undo step. */
  transact(fn: () => void): void {
    this.write(fn);
  }

  /** Runs edits as a bookkeeping write that is never undone. */
  quietly(fn: () => void): void {
    this.write(fn, { quiet: true });
  }

  /** The idea with this id, if any. */
  node(id: string): MapNode | undefined {
    return this.snapshot().nodes.get(id) ?? this.addedNode(id);
  }

  /** The central idea's id, or null. */
  get centralId(): string | null {
    return this.snapshot().meta.centralNodeId;
  }

  /** The effective parent, or null for a root or an unknown id. */
  parentOf(id: string): string | null {
    return this.snapshot().parentOf.get(id) ?? this.added.get(id) ?? null;
  }

  /** The ordered children of an idea, or the roots for null. */
  childrenOf(id: string | null): readonly MapNode[] {
    const stored = this.snapshot().children.get(id) ?? [];
    if (this.added.size === 0) return stored;
    const extra: MapNode[] = [];
    for (const [child, parent] of this.added) {
      const node = parent === id ? this.addedNode(child) : undefined;
      if (node) extra.push(node);
    }
    if (extra.length === 0) return stored;
    return [...stored, ...extra].sort(byOrder);
  }

  /** Every descendant in pre-order. */
  descendants(id: string): string[] {
    return descendantsIn(this.snapshot(), id);
  }

  /** Whether a is a proper ancestor of b. */
  isAncestor(a: string, b: string): boolean {
    const parentOf = this.snapshot().parentOf;
    for (let at = parentOf.get(b) ?? null; at !== null; at = parentOf.get(at) ?? null) if (at === a) return true;
    return false;
  }

  /** The ideas from the root down to this one, inclusive. */
  path(id: string): MapNode[] {
    const snap = this.snapshot();
    const out: MapNode[] = [];
    for (let at: string | null = id; at !== null; at = snap.parentOf.get(at) ?? null) {
      const node = snap.nodes.get(at);
      if (!node) break;
      out.push(node);
    }
    return out.reverse();
  }

  /** Every idea in pre-order from the roots; with `visibleOnly`, nothing below a collapsed idea. */
  ordered({ visibleOnly = false }: { visibleOnly?: boolean } = {}): MapNode[] {
    return orderedIn(this.snapshot(), visibleOnly);
  }

  /** Whether any ancestor is collapsed. */
  isHidden(id: string): boolean {
    const snap = this.snapshot();
    for (let at = snap.parentOf.get(id) ?? null; at !== null; at = snap.parentOf.get(at) ?? null) {
      if (snap.nodes.get(at)?.collapsed) return true;
    }
    return false;
  }

  /** The links that start or end at the idea. */
  edgesOf(id: string): MapEdge[] {
    return [...this.snapshot().edges.values()].filter((edge) => edge.sourceId === id || edge.targetId === id);
  }

  /** The parent, children and link partners of an idea, each once. */
  neighbours(id: string): string[] {
    const out = new Set<string>();
    const parent = this.parentOf(id);
    if (parent !== null) out.add(parent);
    for (const child of this.childrenOf(id)) out.add(child.id);
    for (const edge of this.edgesOf(id)) out.add(edge.sourceId === id ? edge.targetId : edge.sourceId);
    return [...out];
  }

  /** The first link joining a and b in either direction. */
  edgeBetween(a: string, b: string): MapEdge | undefined {
    for (const edge of this.snapshot().edges.values()) {
      if ((edge.sourceId === a && edge.targetId === b) || (edge.sourceId === b && edge.targetId === a)) return edge;
    }
    return undefined;
  }

  /** Ids of the ideas whose text holds every term of the query, in `ordered()` order. */
  search(query: string, extra?: (node: MapNode) => string): string[] {
    const terms = query.toLowerCase().split(/\s+/).filter((term) => term !== '');
    if (terms.length === 0) return [];
    return this.ordered()
      .filter((node) => {
        const text = [node.title, node.description, node.tags.join(' '), node.category ?? '', extra?.(node) ?? '']
          .join('\n')
          .toLowerCase();
        return terms.every((term) => text.includes(term));
      })
      .map((node) => node.id);
  }

  /** The stored viewport when it is usable, else null. */
  getViewport(): Viewport | null {
    const stored = this.view.get('viewport') as Partial<Viewport> | undefined;
    if (!stored || typeof stored !== 'object') return null;
    const { x, y, zoom } = stored;
    if (!Number.isFinite(x) || !Number.isFinite(y) || !Number.isFinite(zoom) || (zoom as number) <= 0) return null;
    return { x: x as number, y: y as number, zoom: zoom as number };
  }

  /** Detaches the observers, the undo history and every listener; the document stays open. */
  destroy(): void {
    for (const undo of this.detach.splice(0)) undo();
    this.undo.destroy();
    this.listeners.clear();
  }
}
