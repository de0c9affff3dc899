import { describe, expect, it } from 'vitest';
import * as Y from 'yjs';
import { freshStore, mapFrom } from '../testing/mapFixtures';
import { computeLayout } from './computeLayout';
import { estimateSize } from './estimateSize';
import { separate } from './separate';

const AUTOMATIC = ['radial', 'tree-down', 'tree-right', 'force'] as const;

function overlaps(layout: Map<string, { x: number; y: number }>, size: (id: string) => { w: number; h: number }): number {
  const entries = [...layout];
  let count = 0;
  for (let i = 0; i < entries.length; i++) {
    for (let j = i + 1; j < entries.length; j++) {
      const [ia, a] = entries[i]!;
      const [ib, b] = entries[j]!;
      const [sa, sb] = [size(ia), size(ib)];
      if (Math.abs(a.x - b.x) < (sa.w + sb.w) / 2 && Math.abs(a.y - b.y) < (sa.h + sb.h) / 2) count++;
    }
  }
  return count;
}

describe('computeLayout', () => {
  it.each(AUTOMATIC)('%s keeps a lone or collapsed central idea at its stored place', (name) => {
    const store = freshStore();
    const centre = store.init('Only');
    store.updateNode(centre, { x: 37, y: -12 });
    expect([...computeLayout(store.snapshot(), name)]).toEqual([[centre, { x: 37, y: -12 }]]);
    store.addChild(centre, { title: 'hidden' });
    store.updateNode(centre, { collapsed: true });
    expect([...computeLayout(store.snapshot(), name)]).toEqual([[centre, { x: 37, y: -12 }]]);
  });

  it.each(['free', ...AUTOMATIC])('%s places a collapsed idea but none of its descendants', (name) => {
    const { store, id } = mapFrom('A\n  B\n    B1\n      B2\n  C');
    store.updateNode(id('B'), { collapsed: true });
    expect([...computeLayout(store.snapshot(), name).keys()].sort()).toEqual([id('A'), id('B'), id('C')].sort());
  });

  it('hangs extra roots under the central idea after its children in the tree layouts', () => {
    const { store, id } = mapFrom('A\n  B\n  C');
    const root = store.addNode({ title: 'R', x: 900, y: 900 });
    const down = computeLayout(store.snapshot(), 'tree-down');
    expect(down.get(root)!.y).toBe(down.get(id('B'))!.y);
    expect(down.get(root)!.x).toBeGreaterThan(down.get(id('C'))!.x);
    const right = computeLayout(store.snapshot(), 'tree-right');
    expect(right.get(root)!.x).toBe(right.get(id('B'))!.x);
    expect(right.get(root)!.y).toBeGreaterThan(right.get(id('C'))!.y);
    expect(computeLayout(store.snapshot(), 'free').get(root)).toEqual({ x: 900, y: 900 });
    expect(computeLayout(store.snapshot(), 'spiral')).toEqual(down);
  });

  it('computes the same force arrangement every time, with the central idea fixed and no overlaps', () => {
    const { store, id } = mapFrom('A\n  B\n    B1\n    B2\n  C\n    C1\n  D');
    store.addEdge(id('B1'), id('C1'), { strength: 5 });
    store.updateNode(id('A'), { x: 100, y: 50 });
    const first = computeLayout(store.snapshot(), 'force');
    const again = computeLayout(freshStoreCopy(store).snapshot(), 'force');
    expect(again).toEqual(first);
    expect(first.get(id('A'))).toEqual({ x: 100, y: 50 });
    const size = (nodeId: string) => estimateSize(store.node(nodeId)!);
    expect(overlaps(first, size)).toBe(0);
    expect(overlaps(computeLayout(store.snapshot(), 'radial'), size)).toBe(0);
    for (const p of first.values()) expect(Number.isInteger(p.x) && Number.isInteger(p.y)).toBe(true);
  });
});

/** The same map read by a second store over a replica of the document. */
function freshStoreCopy(store: ReturnType<typeof freshStore>) {
  const doc = new Y.Doc();
  Y.applyUpdate(doc, Y.encodeStateAsUpdate(store.doc));
  return freshStore(doc);
}

describe('estimateSize and separate', () => {
  it.each([
    [{ title: 'x'.repeat(40), size: 2 }, { w: 250, h: 18 + 2 * 18 }],
    [{ title: '', size: 1 }, { w: 97.2, h: 28 }],
    [{ title: 'ab', size: 1, description: 'never shown at size 1' }, { w: 70, h: 28 }],
    [{ title: 'ab', size: 2, icon: '✨', tags: ['t'], description: 'd'.repeat(100) }, { w: 250, h: 18 + 18 + 14 + 3 * 17 - 17 + 3 }],
  ] as const)('estimates %j as %j', (fields, expected) => {
    const node = { icon: null, category: null, tags: [], description: '', ...fields };
    const size = estimateSize(node as Parameters<typeof estimateSize>[0]);
    expect(size.w).toBeCloseTo(expected.w);
    expect(size.h).toBeCloseTo(expected.h);
  });

  it('leaves two fixed overlapping cards alone and pushes a free one off a fixed one', () => {
    const positions = new Map([
      ['a', { x: 0, y: 0 }],
      ['b', { x: 10, y: 0 }],
      ['c', { x: 5.4, y: 3 }],
    ]);
    separate(positions, () => ({ w: 100, h: 40 }), { fixed: (id) => id !== 'c' });
    expect(positions.get('a')).toEqual({ x: 0, y: 0 });
    expect(positions.get('b')).toEqual({ x: 10, y: 0 });
    expect(Math.abs(positions.get('c')!.y)).toBeGreaterThanOrEqual(50);
  });
});
