import { describe, expect, it } from 'vitest';
import { FarShapes } from './FarShapes';
import { ShapeCache, type CachedShapeSource } from './ShapeCache';

/** A 2D context that counts the shapes drawn on it and records where bitmaps were placed. */
function fakeContext() {
  const record = { rects: 0, placed: [] as [number, number][] };
  const ctx = {
    fillStyle: '',
    globalAlpha: 1,
    setTransform() {},
    beginPath() {},
    arc() {},
    fill() {},
    fillRect() {
      record.rects++;
    },
    drawImage(_image: unknown, x: number, y: number) {
      record.placed.push([x, y]);
    },
  };
  return { ctx: ctx as unknown as CanvasRenderingContext2D, record };
}

describe('cached far shapes', () => {
  it('draws the shapes once and places the bitmap again until something they show changes', () => {
    const offscreen = fakeContext();
    const canvas = { width: 0, height: 0, getContext: () => offscreen.ctx } as unknown as HTMLCanvasElement;
    const shapes = new FarShapes();
    shapes.setIdeas(new Map([['a', 'default'], ['b', 'teal']]));
    const cache = new ShapeCache(shapes, () => canvas);
    const screen = fakeContext();
    const source: CachedShapeSource = {
      positions: new Map([['a', { x: 0, y: 0 }], ['b', { x: 300, y: 100 }]]),
      sizeOf: () => ({ w: 100, h: 30 }),
      undimmed: null,
      viewport: { x: 400, y: 300, zoom: 0.3 },
      canvasSize: { w: 800, h: 600 },
      positionsVersion: 1,
    };
    const draw = (changes: Partial<CachedShapeSource> = {}) => cache.draw(screen.ctx, { ...source, ...changes }, 2);
    draw();
    expect(offscreen.record.rects).toBe(2);
    expect(canvas.width).toBe((800 + 512) * 2);
    expect(screen.record.placed.at(-1)).toEqual([-512, -512]);
    draw();
    expect(offscreen.record.rects).toBe(2);
    // A pan within the margin moves the bitmap; one beyond it draws the shapes anew.
    draw({ viewport: { x: 410, y: 295, zoom: 0.3 } });
    expect(offscreen.record.rects).toBe(2);
    expect(screen.record.placed.at(-1)).toEqual([-492, -522]);
    draw({ viewport: { x: 700, y: 300, zoom: 0.3 } });
    expect(offscreen.record.rects).toBe(4);
    expect(screen.record.placed.at(-1)).toEqual([-512, -512]);
    let rects = offscreen.record.rects;
    for (const changes of [{ viewport: { x: 700, y: 300, zoom: 0.31 } }, { positionsVersion: 2 }, { undimmed: new Set(['a']) }] as Partial<CachedShapeSource>[]) {
      draw({ viewport: { x: 700, y: 300, zoom: 0.3 }, ...changes });
      expect(offscreen.record.rects).toBeGreaterThan(rects);
      rects = offscreen.record.rects;
    }
    shapes.setIdeas(new Map([['a', 'default']]));
    draw({ viewport: { x: 700, y: 300, zoom: 0.3 }, undimmed: null });
    expect(offscreen.record.rects).toBe(rects + 1);
  });
});
