import { afterEach, describe, expect, it, vi } from 'vitest';
import { asElement, FakeElement } from '../testing/fakeElements';
import { MapScene } from './MapScene';
import { layerExtent } from './viewport';

/** A resize observer the test drives by hand. */
class FakeObserver {
  static last: FakeObserver | null = null;
  readonly watched = new Set<unknown>();
  observeCalls = 0;
  constructor(readonly report: (entries: { target: unknown }[]) => void) {
    FakeObserver.last = this;
  }
  observe(el: unknown) {
    this.observeCalls++;
    this.watched.add(el);
  }
  unobserve(el: unknown) {
    this.watched.delete(el);
  }
  disconnect() {
    this.watched.clear();
  }
}

function card(w: number, h: number): FakeElement {
  const el = new FakeElement();
  el.offsetWidth = w;
  el.offsetHeight = h;
  return el;
}

describe('scene measuring', () => {
  afterEach(() => vi.unstubAllGlobals());

  it('reports a measure only when a card’s size really changed, and keeps the size of a hidden card', () => {
    vi.stubGlobal('ResizeObserver', FakeObserver);
    const scene = new MapScene();
    const observer = FakeObserver.last!;
    const onMeasure = vi.fn();
    scene.setHooks({ onMeasure });
    const el = card(120, 34);
    scene.registerCard('a', asElement(el));
    // The view registers the same element again on every redraw; that must not start a new watch.
    scene.registerCard('a', asElement(el));
    expect(observer.observeCalls).toBe(1);
    expect(scene.measuredSize('a')).toEqual({ w: 120, h: 34 });
    // An observer reports every element once when it starts watching it.
    observer.report([{ target: el }]);
    expect(onMeasure).not.toHaveBeenCalled();
    el.offsetWidth = 0;
    el.offsetHeight = 0;
    observer.report([{ target: el }]);
    expect(onMeasure).not.toHaveBeenCalled();
    expect(scene.measuredSize('a')).toEqual({ w: 120, h: 34 });
    el.offsetWidth = 180;
    el.offsetHeight = 34;
    observer.report([{ target: el }]);
    expect(onMeasure).toHaveBeenCalledTimes(1);
    expect(scene.measuredSize('a')).toEqual({ w: 180, h: 34 });
  });
});

describe('idea layer extent', () => {
  it.each([
    ['snaps a box out to the grid with half a step of margin', { x: 10, y: -30, w: 100, h: 60 }, null, { x: -2048, y: -2048, w: 4096, h: 4096 }],
    ['keeps the current extent while it holds the box', { x: 500, y: 500, w: 100, h: 100 }, { x: -2048, y: -2048, w: 4096, h: 4096 }, { x: -2048, y: -2048, w: 4096, h: 4096 }],
    ['moves to the box when the box leaves it', { x: 1900, y: 0, w: 400, h: 40 }, { x: -2048, y: -2048, w: 4096, h: 4096 }, { x: 0, y: -2048, w: 4096, h: 4096 }],
    ['shrinks once it is far too large', { x: 0, y: 0, w: 10, h: 10 }, { x: -20480, y: -20480, w: 40960, h: 40960 }, { x: -2048, y: -2048, w: 4096, h: 4096 }],
    ['stays as it is with nothing placed', null, { x: 0, y: 0, w: 2048, h: 2048 }, { x: 0, y: 0, w: 2048, h: 2048 }],
  ] as const)('%s', (_name, needed, current, expected) => {
    expect(layerExtent(needed, current)).toEqual(expected);
  });
});
