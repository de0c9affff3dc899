import { describe, expect, it, vi, afterEach } from 'vitest';
import * as Y from 'yjs';
import { lcg } from '../layout/forceLayout';
import { freshStore, mapFrom } from '../testing/mapFixtures';
import { MapStore } from './MapStore';

function storedNode(store: MapStore, id: string, fields: Record<string, unknown>): void {
  store.doc.transact(() => {
    const entry = new Y.Map<unknown>();
    for (const [k, v] of Object.entries(fields)) entry.set(k, v);
    store.nodes.set(id, entry);
  });
}

function titles(store: MapStore, parent: string | null): string[] {
  return store.childrenOf(parent).map((n) => n.title);
}

afterEach(() => vi.useRealTimers());

describe('reading stored values', () => {
  it.each([
    ['strength', 0, 'strength', 2],
    ['strength', 'abc', 'strength', 2],
    ['strength', 9, 'strength', 5],
    ['strength', 2.6, 'strength', 3],
    ['strength', undefined, 'strength', 2],
  ])('an edge %s stored as %j reads as %s %j', (key, value, readKey, expected) => {
    const store = freshStore();
    const a = store.init('A');
    const b = store.addChild(a, { title: 'B' });
    const id = store.addEdge(a, b)!;
    store.doc.transact(() => {
      const entry = store.edges.get(id) as Y.Map<unknown>;
      if (value === undefined) entry.delete(key);
      else entry.set(key, value);
    });
    expect((store.snapshot().edges.get(id) as unknown as Record<string, unknown>)[readKey]).toBe(expected);
  });

  it.each([
    ['size', 5, 2],
    ['size', 4, 4],
    ['order', 12, '12'],
    ['order', '', 'a0'],
    ['order', null, 'a0'],
    ['title', 42, '42'],
    ['title', { a: 1 }, ''],
    ['tags', ['a', 3, 'b', null], ['a', 'b']],
    ['tags', 'a', []],
    ['width', -3, null],
    ['width', 180, 180],
    ['x', Number.NaN, 0],
    ['source', 'AI', 'user'],
    ['collapsed', 1, true],
    ['parentId', '', null],
    ['attachments', [{ src: 'local:abc', name: 7, size: 'big' }, { name: 'no src' }], [{ src: 'local:abc', name: '7' }]],
  ])('a node %s stored as %j reads as %j', (key, value, expected) => {
    const store = freshStore();
    storedNode(store, 'n1', { [key]: value });
    expect((store.node('n1') as unknown as Record<string, unknown>)[key]).toEqual(expected);
  });

  it('ignores an edge without two id ends, and one whose end is gone, but keeps it stored', () => {
    const { store, id } = mapFrom('A\n  B\n  C');
    const edge = store.addEdge(id('B'), id('C'))!;
    store.doc.transact(() => store.nodes.delete(id('C')));
    expect(store.snapshot().edges.has(edge)).toBe(false);
    expect(store.edges.has(edge)).toBe(true);
    expect(store.parentOf(id('B'))).toBe(id('A'));
  });
});

describe('the effective tree', () => {
  it('breaks a parent cycle at the newer idea on every replica', () => {
    const store = freshStore();
    storedNode(store, 'p', { parentId: 'q', updatedAt: 5, order: 'a0' });
    storedNode(store, 'q', { parentId: 'p', updatedAt: 9, order: 'a0' });
    expect(store.parentOf('q')).toBeNull();
    expect(store.parentOf('p')).toBe('q');
    // Equal times: the greater id is the root.
    storedNode(store, 'r', { parentId: 's', updatedAt: 1 });
    storedNode(store, 's', { parentId: 'r', updatedAt: 1 });
    expect(store.parentOf('s')).toBeNull();
    expect(store.parentOf('r')).toBe('s');
  });

  it('makes a node whose parent was deleted a root, and keeps the central idea first among roots', () => {
    const { store, id } = mapFrom('Centre\n  B\n    C');
    store.addNode({ title: 'Loose', beforeId: null });
    store.doc.transact(() => store.nodes.delete(id('B')));
    expect(titles(store, null)).toEqual(['Centre', 'C', 'Loose']);
    expect(store.snapshot().depth.get(id('C'))).toBe(0);
  });

  it('rebuilds only changed ideas and keeps the snapshot while nothing changes', () => {
    const { store, id } = mapFrom('A\n  B\n  C');
    const first = store.snapshot();
    expect(store.snapshot()).toBe(first);
    store.updateNode(id('B'), { title: 'B2' });
    const second = store.snapshot();
    expect(second).not.toBe(first);
    expect(second.nodes.get(id('C'))).toBe(first.nodes.get(id('C')));
    expect(second.nodes.get(id('B'))?.title).toBe('B2');
  });
});

describe('editing', () => {
  it('sees its own earlier writes within one transaction: a new idea can be a parent, an edited one reads edited', () => {
    const store = freshStore();
    const central = store.init('C');
    let child = '';
    let grandchild = '';
    let collapsedInside = false;
    store.transact(() => {
      child = store.addChild(central, { title: 'child' });
      grandchild = store.addChild(child, { title: 'grandchild' });
      store.updateNode(child, { collapsed: true });
      collapsedInside = store.node(child)?.collapsed ?? false;
    });
    expect(store.parentOf(child)).toBe(central);
    expect(store.parentOf(grandchild)).toBe(child);
    expect(collapsedInside).toBe(true);
    expect(store.undo.undoStack).toHaveLength(1);
    store.transact(() => ['one', 'two', 'three'].forEach((title) => store.addChild(grandchild, { title })));
    expect(titles(store, grandchild)).toEqual(['one', 'two', 'three']);
  });

  it('creates the central idea once, quietly', () => {
    const store = freshStore();
    const id = store.init('Plans');
    expect(store.node(id)).toMatchObject({ title: 'Plans', size: 4, x: 0, y: 0 });
    expect(store.snapshot().meta.layout).toBe('free');
    expect(store.init('Other')).toBe(id);
    expect(store.undo.canUndo()).toBe(false);
  });

  it('adopts the first root when the stored central idea is missing', () => {
    const store = freshStore();
    storedNode(store, 'b', { order: 'a1' });
    storedNode(store, 'a', { order: 'a0' });
    store.meta.set('centralNodeId', 'gone');
    expect(store.init()).toBe('a');
    expect(store.centralId).toBe('a');
  });

  it('places ideas by sibling keys; a neighbour that is not there appends', () => {
    const { store, id } = mapFrom('A\n  B\n  C');
    store.addNode({ parentId: id('A'), title: 'first', beforeId: id('B') });
    store.addNode({ parentId: id('A'), title: 'end1', beforeId: 'missing' });
    store.addNode({ parentId: id('A'), title: 'end2', afterId: 'missing' });
    store.addNode({ parentId: id('A'), title: 'mid', afterId: id('B') });
    expect(titles(store, id('A'))).toEqual(['first', 'B', 'mid', 'C', 'end1', 'end2']);
  });

  it('checks an AI suggestion when its text is edited, but not by a quiet mirror', () => {
    const { store, id } = mapFrom('A\n  B');
    store.updateNode(id('B'), { aiUnverified: true, source: 'ai' });
    store.updateNode(id('B'), { title: 'mirrored' }, { quiet: true });
    expect(store.node(id('B'))?.aiUnverified).toBe(true);
    store.updateNode(id('B'), { title: 'edited' });
    expect(store.node(id('B'))?.aiUnverified).toBe(false);
  });

  it('refuses to delete the central idea and lifts children into the deleted place', () => {
    const { store, id } = mapFrom('A\n  B\n    B1\n    B2\n  C');
    expect(store.deleteNodes([id('A')])).toEqual([]);
    const b = store.node(id('B'))!;
    store.updateNode(id('B1'), { x: b.x, y: b.y });
    const b2x = store.node(id('B2'))!.x;
    const edge = store.addEdge(id('B'), id('C'))!;
    expect(store.deleteNodes([id('B')], 'lift')).toEqual([id('B')]);
    expect(titles(store, id('A'))).toEqual(['B1', 'B2', 'C']);
    expect(store.node(id('B1'))!.x).toBe(b.x + 20);
    expect(store.node(id('B2'))!.x).toBe(b2x);
    expect(store.edges.has(edge)).toBe(false);
  });

  it('lifts through several deleted ideas of one branch in one call', () => {
    const { store, id } = mapFrom('A\n  B\n    C\n      D\n  E');
    store.deleteNodes([id('B'), id('C')], 'lift');
    expect(titles(store, id('A'))).toEqual(['D', 'E']);
    expect(store.deleteNodes([id('D')])).toEqual([id('D')]);
  });

  it('deletes a branch with its links and undoes it as one step', () => {
    const { store, id } = mapFrom('A\n  B\n    B1\n  C');
    store.addEdge(id('B1'), id('C'));
    expect(store.deleteNodes([id('B')]).sort()).toEqual([id('B'), id('B1')].sort());
    expect(store.edges.size).toBe(0);
    store.undo.undo();
    expect(titles(store, id('B'))).toEqual(['B1']);
    expect(store.edges.size).toBe(1);
  });

  it.each([
    ['indent of a first sibling', (s: MapStore, id: (t: string) => string) => s.indent(id('B')), false],
    ['indent of a later sibling', (s: MapStore, id: (t: string) => string) => s.indent(id('C')), true],
    ['outdent of a root', (s: MapStore, id: (t: string) => string) => s.outdent(id('A')), false],
    ['moving a root before the central idea', (s: MapStore) => s.moveAmongSiblings(s.addNode({ title: 'R' }), -1), false],
    ['moving the last child down', (s: MapStore, id: (t: string) => string) => s.moveAmongSiblings(id('C'), 1), false],
    ['re-parenting into its own branch', (s: MapStore, id: (t: string) => string) => s.reparent(id('B'), id('B1')), false],
    ['re-parenting the central idea under a child', (s: MapStore, id: (t: string) => string) => s.reparent(id('A'), id('B')), false],
  ])('%s answers %s', (_name, act, expected) => {
    const { store, id } = mapFrom('A\n  B\n    B1\n  C');
    expect(act(store, id)).toBe(expected);
  });

  it('indents into a collapsed sibling after its last child, expanding it', () => {
    const { store, id } = mapFrom('A\n  B\n    B1\n  C');
    store.updateNode(id('B'), { collapsed: true });
    expect(store.indent(id('C'))).toBe(true);
    expect(titles(store, id('B'))).toEqual(['B1', 'C']);
    expect(store.node(id('B'))?.collapsed).toBe(false);
    expect(store.outdent(id('C'))).toBe(true);
    expect(titles(store, id('A'))).toEqual(['B', 'C']);
  });

  it('duplicates the central idea as its own child, and a branch beside itself with its inner links', () => {
    const { store, id } = mapFrom('A\n  B\n    B1\n    B2\n  C');
    store.updateNode(id('A'), { pageId: 'page1' });
    const copy = store.duplicate(id('A'))!;
    expect(store.node(copy)).toMatchObject({ title: 'A (copy)', size: 3, pageId: null });
    expect(store.parentOf(copy)).toBe(id('A'));
    expect(store.childrenOf(id('A')).at(-1)?.id).toBe(copy);
    store.addEdge(id('B1'), id('B2'), { label: 'x', strength: 4 });
    const b = store.duplicate(id('B'))!;
    expect(titles(store, id('A')).slice(0, 3)).toEqual(['B', 'B', 'C']);
    expect(titles(store, b)).toEqual(['B1', 'B2']);
    const copied = store.edgesOf(store.childrenOf(b)[0]!.id);
    expect(copied).toHaveLength(1);
    expect(copied[0]).toMatchObject({ label: 'x', strength: 4 });
    expect(store.duplicate('missing')).toBeNull();
  });

  it('refuses a second link between the same ideas in either direction', () => {
    const { store, id } = mapFrom('A\n  B');
    expect(store.addEdge(id('A'), id('B'))).not.toBeNull();
    expect(store.addEdge(id('B'), id('A'))).toBeNull();
    expect(store.addEdge(id('A'), id('A'))).toBeNull();
  });

  it('keeps groups and ideas in step', () => {
    const { store, id } = mapFrom('A\n  B\n  C');
    const group = store.addGroup('G', [id('B'), id('C'), 'missing']);
    expect(store.node(id('B'))?.groupId).toBe(group);
    store.setGroup([id('C')], 'unknown');
    expect(store.node(id('C'))?.groupId).toBeNull();
    store.deleteGroup(group);
    expect(store.node(id('B'))?.groupId).toBeNull();
    expect(store.snapshot().groups.size).toBe(0);
  });
});

describe('undo', () => {
  it('merges typing within 400 ms into one step, and a normal edit is a step of its own', () => {
    vi.useFakeTimers();
    const { store, id } = mapFrom('A\n  B');
    store.undo.clear();
    store.updateNode(id('B'), { title: 'Bo' }, { merge: true });
    vi.advanceTimersByTime(200);
    store.updateNode(id('B'), { title: 'Bob' }, { merge: true });
    vi.advanceTimersByTime(1000);
    store.updateNode(id('B'), { size: 3 });
    expect(store.undo.undoStack).toHaveLength(2);
    store.undo.undo();
    store.undo.undo();
    expect(store.node(id('B'))).toMatchObject({ title: 'B', size: 2 });
  });

  it('reverses only its own store’s edits, never another store’s or quiet ones', () => {
    const doc = new Y.Doc();
    const { store: mine, id } = mapFrom('A\n  B', freshStore(doc));
    const other = new MapStore(doc);
    mine.updateNode(id('B'), { title: 'mine' });
    other.updateNode(id('A'), { title: 'restored by another store' });
    mine.setViewport({ x: 5, y: 5, zoom: 1 });
    mine.undo.undo();
    expect(mine.node(id('B'))?.title).toBe('B');
    expect(mine.node(id('A'))?.title).toBe('restored by another store');
    expect(mine.getViewport()).toEqual({ x: 5, y: 5, zoom: 1 });
    other.destroy();
  });

  it('keeps at most the configured number of steps, and tells listeners about the stacks', () => {
    const store = new MapStore(new Y.Doc(), { undoSteps: 3 });
    const a = store.init();
    let calls = 0;
    store.subscribe(() => calls++);
    for (let i = 0; i < 5; i++) store.addChild(a, { title: String(i) });
    expect(store.undo.undoStack).toHaveLength(3);
    const before = calls;
    store.undo.undo();
    expect(calls).toBeGreaterThan(before);
  });
});

describe('replicas', () => {
  function sync(a: Y.Doc, b: Y.Doc): void {
    Y.applyUpdate(b, Y.encodeStateAsUpdate(a, Y.encodeStateVector(b)));
    Y.applyUpdate(a, Y.encodeStateAsUpdate(b, Y.encodeStateVector(a)));
  }

  function randomEdit(store: MapStore, random: () => number): void {
    const ids = [...store.snapshot().nodes.keys()];
    const pick = (): string => ids[Math.floor(random() * ids.length)]!;
    const r = random();
    if (r < 0.3) store.addChild(pick(), { title: `n${Math.floor(random() * 1000)}` });
    else if (r < 0.5) store.reparent(pick(), pick());
    else if (r < 0.6) store.moveAmongSiblings(pick(), random() < 0.5 ? -1 : 1);
    else if (r < 0.7) store.deleteNodes([pick()], random() < 0.5 ? 'branch' : 'lift');
    else if (r < 0.8) store.addEdge(pick(), pick(), { strength: Math.ceil(random() * 5) });
    else if (r < 0.9) store.indent(pick());
    else store.updateNode(pick(), { title: `t${Math.floor(random() * 1000)}`, collapsed: random() < 0.2 });
  }

  /** Every idea reachable from a root exactly once, with depths that follow the parents. */
  function expectTree(store: MapStore): void {
    const snap = store.snapshot();
    const seen = store.ordered().map((n) => n.id);
    expect(new Set(seen).size).toBe(seen.length);
    expect(seen.length).toBe(snap.nodes.size);
    for (const id of seen) {
      const parent = snap.parentOf.get(id) ?? null;
      expect(snap.depth.get(id)).toBe(parent === null ? 0 : snap.depth.get(parent)! + 1);
    }
    expect(snap.children.get(null)?.[0]?.id).toBe(snap.meta.centralNodeId);
  }

  it('converges to the same repaired tree through random concurrent edits', () => {
    for (let seed = 1; seed <= 25; seed++) {
      const random = lcg(seed);
      const a = freshStore();
      a.init('Centre');
      const b = freshStore(new Y.Doc());
      sync(a.doc, b.doc);
      for (let round = 0; round < 12; round++) {
        for (let i = 0; i < 4; i++) randomEdit(a, random);
        for (let i = 0; i < 4; i++) randomEdit(b, random);
        if (random() < 0.6) sync(a.doc, b.doc);
      }
      sync(a.doc, b.doc);
      const order = (s: MapStore) => s.ordered().map((n) => [n.id, s.parentOf(n.id), n.title]);
      expect(order(a), `seed ${seed}`).toEqual(order(b));
      expectTree(a);
      const fresh = new MapStore(a.doc);
      expect(order(fresh), `seed ${seed}: cache against a fresh read`).toEqual(order(a));
      fresh.destroy();
    }
  });
});
