import { describe, expect, it, vi } from 'vitest';
import { mapFrom } from '../testing/mapFixtures';
import { drawnLinks, layoutKey } from './drawnLinks';
import { CanvasGestures, type GestureScene, type PointerInfo } from './gestures';
import { bestInDirection, commandFor } from './keyCommands';
import { MapActions } from './MapActions';
import { safeFileName } from './prefs';

function fakeScene(positions: Map<string, { x: number; y: number }>): GestureScene & { placed: Map<string, { x: number; y: number }>; settled: number } {
  return {
    viewport: { x: 0, y: 0, zoom: 1 },
    detail: 'near',
    placed: new Map(),
    settled: 0,
    worldAt: (p) => p,
    panBy: vi.fn(),
    zoomAt: vi.fn(),
    flingWith: vi.fn(),
    place(moved) {
      for (const [id, p] of moved) this.placed.set(id, p);
    },
    finalPos(id) {
      return this.placed.get(id) ?? positions.get(id);
    },
    finalPositions: () => new Map(positions),
    nodeAt(p) {
      for (const [id, q] of positions) if (Math.abs(p.x - q.x) < 50 && Math.abs(p.y - q.y) < 20) return id;
      return null;
    },
    settle() {
      this.settled++;
      this.placed.clear();
    },
  };
}

function setup(layout = 'free') {
  const map = mapFrom('A\n  B\n    B1\n  C');
  map.store.setLayout(layout);
  const positions = new Map([...map.store.snapshot().nodes.values()].map((n) => [n.id, { x: n.x, y: n.y }]));
  const scene = fakeScene(positions);
  const toasts: { message: string; action?: { label: string; run: () => void } }[] = [];
  const actions = new MapActions(map.store, { ...scene, fit: vi.fn(), focusOn: vi.fn(), growEdge: vi.fn(), activity: { fire: vi.fn(), flash: vi.fn() } }, {
    toast: (message, _d, action) => toasts.push({ message, ...(action ? { action } : {}) }),
    openNotes: vi.fn(),
    readOnly: () => false,
  });
  const gestures = new CanvasGestures(scene, actions, () => true);
  const at = (id: string | null, x: number, y: number, extra: Partial<PointerInfo> = {}): PointerInfo => ({ x, y, button: 0, shift: false, mod: false, alt: false, time: 0, idea: id, port: false, link: null, ...extra });
  return { ...map, scene, actions, gestures, toasts, at, positions };
}

describe('gestures into map operations', () => {
  it('stores a drag in the free layout as one undo step', () => {
    const { store, id, gestures, at, positions } = setup();
    const b = positions.get(id('B'))!;
    gestures.down(at(id('B'), b.x, b.y));
    gestures.move(at(id('B'), b.x + 50, b.y + 30));
    gestures.up(at(id('B'), b.x + 50, b.y + 30));
    expect(store.node(id('B'))).toMatchObject({ x: b.x + 50, y: b.y + 30 });
    store.undo.undo();
    expect(store.node(id('B'))).toMatchObject({ x: b.x, y: b.y });
  });

  it('takes a drag in an automatic layout back and offers to arrange freely', () => {
    const { store, id, gestures, at, positions, scene, toasts } = setup('radial');
    const c = positions.get(id('C'))!;
    gestures.down(at(id('C'), c.x, c.y));
    gestures.move(at(id('C'), c.x + 80, c.y));
    gestures.up(at(id('C'), c.x + 80, c.y));
    expect(scene.settled).toBe(1);
    expect(toasts[0]?.message).toBe('Radial arranges this view automatically.');
    toasts[0]!.action!.run();
    expect(store.snapshot().meta.layout).toBe('free');
    expect(store.node(id('C'))?.x).toBeCloseTo(c.x + 80, 0);
  });

  it('refuses an Alt-drop onto its own branch and re-parents elsewhere', () => {
    const { store, id, gestures, at, positions, toasts } = setup();
    const [b, b1, c] = [positions.get(id('B'))!, positions.get(id('B1'))!, positions.get(id('C'))!];
    gestures.down(at(id('B'), b.x, b.y, { alt: true }));
    gestures.move(at(id('B'), b1.x, b1.y, { alt: true }));
    gestures.up(at(id('B'), b1.x, b1.y, { alt: true }));
    expect(toasts.map((t) => t.message)).toEqual(['An idea can’t move inside its own branch']);
    expect(store.parentOf(id('B'))).toBe(id('A'));
    gestures.down(at(id('C'), c.x, c.y, { alt: true }));
    gestures.move(at(id('C'), b.x, b.y, { alt: true }));
    gestures.up(at(id('C'), b.x, b.y, { alt: true }));
    expect(store.parentOf(id('C'))).toBe(id('B'));
  });

  it('links from a port, and selects the existing link instead of a second one', () => {
    const { store, id, gestures, at, positions, actions, toasts } = setup();
    const [b, c] = [positions.get(id('B'))!, positions.get(id('C'))!];
    for (let i = 0; i < 2; i++) {
      gestures.down(at(id('B'), b.x, b.y, { port: true }));
      gestures.move(at(id('C'), c.x, c.y));
      gestures.up(at(id('C'), c.x, c.y));
    }
    expect(store.snapshot().edges.size).toBe(1);
    expect(toasts.at(-1)?.message).toBe('Those ideas are already linked');
    expect(actions.selectedEdge).toBe([...store.snapshot().edges.keys()][0]);
  });

  it('box-selects ideas whose centres lie inside, and a still click on empty canvas clears', () => {
    const { id, gestures, at, positions, actions } = setup();
    const b = positions.get(id('B'))!;
    gestures.down(at(null, b.x - 5, b.y - 5, { shift: true }));
    gestures.move(at(null, b.x + 5, b.y + 5));
    gestures.up(at(null, b.x + 5, b.y + 5));
    expect([...actions.selection]).toEqual([id('B')]);
    gestures.down(at(null, 9999, 9999));
    gestures.up(at(null, 9999, 9999));
    expect(actions.selection.size).toBe(0);
  });

  it('pans and zooms with two fingers about their midpoint, without moving the idea under the first', () => {
    const { store, id, gestures, at, positions, scene } = setup();
    const b = positions.get(id('B'))!;
    const before = store.snapshot().version;
    gestures.down(at(id('B'), b.x, b.y, { pointer: 1 }));
    gestures.move(at(id('B'), b.x + 20, b.y, { pointer: 1 }));
    gestures.down(at(null, b.x + 120, b.y, { pointer: 2 }));
    expect(scene.settled).toBe(1);
    gestures.move(at(null, b.x + 220, b.y, { pointer: 2 }));
    // The midpoint moved from 70 to 120 right of the idea; the fingers drew twice as far apart.
    expect(scene.panBy).toHaveBeenCalledWith(50, 0);
    expect(scene.zoomAt).toHaveBeenCalledWith({ x: b.x + 120, y: b.y }, 2);
    gestures.up(at(null, b.x + 220, b.y, { pointer: 2 }));
    gestures.move(at(id('B'), b.x + 60, b.y, { pointer: 1 }));
    gestures.up(at(id('B'), b.x + 60, b.y, { pointer: 1 }));
    expect(store.snapshot().version).toBe(before);
    expect(scene.panBy).toHaveBeenCalledTimes(1);
  });

  it('zooms by the change in scale of a platform pinch gesture', () => {
    const { gestures, scene } = setup();
    gestures.pinchGesture('start', 1, { x: 10, y: 20 });
    gestures.pinchGesture('change', 1.5, { x: 10, y: 20 });
    gestures.pinchGesture('change', 0.75, { x: 10, y: 20 });
    expect(vi.mocked(scene.zoomAt).mock.calls).toEqual([
      [{ x: 10, y: 20 }, 1.5],
      [{ x: 10, y: 20 }, 0.5],
    ]);
  });

  it('renames in one undo step that restores the old title exactly', () => {
    const { store, id, actions } = setup();
    actions.startRename(id('B'));
    actions.commitRename(id('B'), '  New   name ');
    expect(store.node(id('B'))?.title).toBe('New name');
    store.undo.undo();
    expect(store.node(id('B'))?.title).toBe('B');
  });
});

describe('keyboard commands', () => {
  it.each([
    [{ key: 'z', mod: true }, 'undo'],
    [{ key: 'Z', mod: true, shift: true }, 'redo'],
    [{ key: 'y', mod: true }, 'redo'],
    [{ key: 'k', mod: true }, null],
    [{ key: '!', code: 'Digit1', shift: true }, 'fitAll'],
    [{ key: 'Tab' }, 'addChild'],
    [{ key: 'Tab', shift: true }, 'addSibling'],
    [{ key: 'ArrowUp', alt: true }, 'nudge'],
    [{ key: 'ArrowUp' }, 'select'],
    [{ key: 'x' }, 'typeRename'],
    [{ key: ' ' }, null],
    [{ key: 'x', alt: true }, null],
    [{ key: '=' }, 'zoomIn'],
  ] as const)('%j is %s', (press, type) => {
    expect(commandFor({ mod: false, shift: false, alt: false, ...press })?.type ?? null).toBe(type);
  });

  it('moves the selection to a connected idea in the arrow’s cone before any other', () => {
    const candidates = new Map([
      ['near-other', { x: 100, y: 5 }],
      ['linked', { x: 300, y: 40 }],
      ['behind', { x: -100, y: 0 }],
    ]);
    expect(bestInDirection({ x: 0, y: 0 }, { dx: 1, dy: 0 }, candidates, new Set(['linked']))).toBe('linked');
    expect(bestInDirection({ x: 0, y: 0 }, { dx: 1, dy: 0 }, candidates, new Set())).toBe('near-other');
    expect(bestInDirection({ x: 0, y: 0 }, { dx: 0, dy: -1 }, candidates, new Set())).toBeNull();
  });
});

describe('drawn links and the layout key', () => {
  it('routes a link into a collapsed branch to the collapsed idea, dashed', () => {
    const { store, id } = mapFrom('A\n  B\n    B1\n  C');
    store.addEdge(id('B1'), id('C'));
    store.updateNode(id('B'), { collapsed: true });
    const visible = new Set([id('A'), id('B'), id('C')]);
    const links = drawnLinks(store.snapshot(), visible);
    expect(links.filter((l) => l.kind === 'tree').map((l) => l.id).sort()).toEqual([`t:${id('B')}`, `t:${id('C')}`].sort());
    expect(links.find((l) => l.kind === 'link')).toMatchObject({ a: id('B'), b: id('C'), rerouted: true });
  });

  it('changes when a measured card grows, so the layout re-spaces it', () => {
    const { store, id } = mapFrom('A\n  B');
    const visible = new Set([id('A'), id('B')]);
    const sizes = new Map([[id('B'), { w: 100, h: 40 }]]);
    const before = layoutKey(store.snapshot(), 'radial', visible, (x) => sizes.get(x));
    sizes.set(id('B'), { w: 250, h: 58 });
    expect(layoutKey(store.snapshot(), 'radial', visible, (x) => sizes.get(x))).not.toBe(before);
  });

  it.each([
    ['a/b:c*d?"e"<f>|g', 'a b c d e f g'],
    ['   ', 'Neural map'],
    ['x'.repeat(100), 'x'.repeat(80)],
  ])('names the file for %j as %j', (title, name) => {
    expect(safeFileName(title)).toBe(name);
  });
});
