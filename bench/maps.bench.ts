// Map snapshot rebuilds and layouts at several sizes, each printed against a floor measured in
// the same run: the bare library doing the part of the work it can do alone. Figures only.
import { forceCollide, forceLink, forceManyBody, forceSimulation } from 'd3-force';
import { hierarchy, tree } from 'd3-hierarchy';
import { generateNKeysBetween } from 'fractional-indexing';
import { afterAll, bench, describe } from 'vitest';
import * as Y from 'yjs';
import { computeLayout, MapStore, type MapNode } from '../maps/model';
import { lcg } from '../maps/layout/forceLayout';

const lines: string[] = [];

function best(run: () => void, rounds: number): number {
  let fastest = Infinity;
  for (let i = 0; i < rounds; i++) {
    const t0 = performance.now();
    run();
    fastest = Math.min(fastest, performance.now() - t0);
  }
  return fastest;
}

/** A seeded random tree of n ideas with a cross-link for every tenth idea, written straight to a document. */
function generatedMap(n: number): MapStore {
  const doc = new Y.Doc();
  const random = lcg(n);
  const nodes = doc.getMap<Y.Map<unknown>>('nmNodes');
  const edges = doc.getMap<Y.Map<unknown>>('nmEdges');
  const parents: (string | null)[] = [null];
  for (let i = 1; i < n; i++) parents.push(`n${Math.floor(random() * i)}`);
  const childCount = new Map<string | null, number>();
  for (const p of parents) childCount.set(p, (childCount.get(p) ?? 0) + 1);
  const keys = new Map<string | null, string[]>();
  for (const [p, count] of childCount) keys.set(p, generateNKeysBetween(null, null, count));
  doc.transact(() => {
    for (let i = 0; i < n; i++) {
      const entry = new Y.Map<unknown>();
      const parent = parents[i]!;
      for (const [k, v] of Object.entries({ parentId: parent, order: keys.get(parent)!.shift(), title: `Idea number ${i}`, size: i === 0 ? 4 : 2, x: random() * 4000, y: random() * 3000, tags: ['t'], updatedAt: i })) {
        entry.set(k, v);
      }
      nodes.set(`n${i}`, entry);
    }
    for (let i = 0; i < n / 10; i++) {
      const edge = new Y.Map<unknown>();
      edge.set('sourceId', `n${Math.floor(random() * n)}`);
      edge.set('targetId', `n${Math.floor(random() * n)}`);
      edge.set('strength', 1 + Math.floor(random() * 5));
      edges.set(`e${i}`, edge);
    }
    doc.getMap('nmMeta').set('centralNodeId', 'n0');
  });
  return new MapStore(doc);
}

function snapshotFigures(n: number): void {
  const store = generatedMap(n);
  const floor = best(() => {
    for (const value of store.nodes.values()) (value as Y.Map<unknown>).toJSON();
  }, 5);
  const full = best(() => {
    store.invalidate();
    store.snapshot();
  }, 5);
  let i = 0;
  const one = best(() => {
    store.updateNode(`n${(i++ * 7) % n}`, { title: `changed ${i}` });
    store.snapshot();
  }, 5);
  lines.push(
    `snapshot ${n} ideas: full ${full.toFixed(1)} ms (${(full / floor).toFixed(2)}× reading every idea with toJSON, ${floor.toFixed(1)} ms); one changed idea ${one.toFixed(1)} ms (${(one / full).toFixed(2)}× full)`,
  );
  store.destroy();
}

function layoutFigures(n: number): void {
  const store = generatedMap(n);
  const snap = store.snapshot();
  const childrenOf = (node: MapNode) => [...(snap.children.get(node.id) ?? [])];
  const rounds = n >= 2000 ? 1 : 3;
  const treeFloor = best(() => tree<MapNode>().nodeSize([150, 120])(hierarchy(snap.nodes.get('n0')!, childrenOf)), rounds);
  const bodies = [...snap.nodes.keys()].map((id) => ({ id, x: snap.nodes.get(id)!.x, y: snap.nodes.get(id)!.y }));
  const springs = [...snap.parentOf].filter(([, p]) => p !== null).map(([id, p]) => ({ source: p!, target: id }));
  const steps = n <= 200 ? 260 : n <= 600 ? 160 : 90;
  const forceFloor = best(() => {
    const copy = bodies.map((b) => ({ ...b }));
    forceSimulation(copy)
      .force('link', forceLink(springs.map((s) => ({ ...s }))).id((b) => (b as { id: string }).id))
      .force('charge', forceManyBody().strength(-520).theta(0.9).distanceMax(1400))
      .force('collide', forceCollide(90).iterations(2))
      .stop()
      .tick(steps);
  }, rounds);
  const parts: string[] = [];
  for (const name of ['free', 'radial', 'tree-down', 'tree-right', 'force']) {
    const ms = best(() => computeLayout(snap, name), rounds);
    const floor = name === 'force' ? forceFloor : treeFloor;
    parts.push(`${name} ${ms.toFixed(1)} ms (${(ms / floor).toFixed(1)}×)`);
  }
  lines.push(`layout ${n} ideas: ${parts.join(', ')}; floors: bare d3 tree ${treeFloor.toFixed(1)} ms, bare d3 force ${steps} steps ${forceFloor.toFixed(1)} ms`);
  store.destroy();
}

describe('neural map model and layouts', () => {
  bench(
    'snapshot rebuilds and layouts',
    () => {
      // The figures are taken inside; one run is enough, however often the runner calls this.
      if (lines.length > 0) return;
      for (const n of [1_000, 5_000, 10_000]) snapshotFigures(n);
      for (const n of [200, 600, 2_000, 5_000]) layoutFigures(n);
    },
    { iterations: 1, warmupIterations: 0, time: 0 },
  );
});

afterAll(() => {
  for (const line of lines) console.log(line);
});
