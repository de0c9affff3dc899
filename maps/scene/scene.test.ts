import { describe, expect, it } from 'vitest';
import { colourName } from './colours';
import { culled, levelOfDetail } from './detail';
import { arrowhead, linkCurve, pathOf, pointAt, seedOf, strokeWidth } from './geometry';
import { pngScale, renderSvg, wholeMapExtent, wrapTitle } from './imageExport';
import { minimapFit } from './Minimap';
import { clampZoom, fitBox, toScreen, toWorld, zoomAbout } from './viewport';

describe('viewport maths', () => {
  it('zooms about a point, keeping the world point under it, and never leaves 0.03–2.5', () => {
    const v = { x: 100, y: 50, zoom: 1 };
    const screen = { x: 300, y: 200 };
    const before = toWorld(v, screen);
    const zoomed = zoomAbout(v, screen, 1.7);
    expect(toScreen(zoomed, before).x).toBeCloseTo(300);
    expect(toScreen(zoomed, before).y).toBeCloseTo(200);
    expect(zoomAbout(v, screen, 1e6).zoom).toBe(2.5);
    expect(zoomAbout(v, screen, 1e-9).zoom).toBe(0.03);
    expect(clampZoom(Number.NaN)).toBe(1);
  });

  it('fits a box in the clear area with padding and a zoom limit', () => {
    const clear = { x: 0, y: 58, w: 1000, h: 600 };
    const fitted = fitBox({ x: -100, y: -50, w: 200, h: 100 }, clear, { padding: 60, maxZoom: 1.2 });
    expect(fitted.zoom).toBe(1.2);
    expect(toScreen(fitted, { x: 0, y: 0 })).toEqual({ x: 500, y: 358 });
    expect(fitBox({ x: 0, y: 0, w: 1e7, h: 10 }, clear).zoom).toBe(0.03);
  });

  it('fits the map and the seen area into the minimap with an 8-pixel margin, centred', () => {
    const fit = minimapFit({ x: -100, y: -50, w: 400, h: 100 }, { w: 180, h: 120 });
    expect(fit.scale).toBeCloseTo(164 / 400);
    expect(-100 * fit.scale + fit.x).toBeCloseTo(8);
    expect(-50 * fit.scale + fit.y + (100 * fit.scale) / 2).toBeCloseTo(60);
  });
});

describe('level of detail and culling', () => {
  it.each([
    [0.44, 301, 'far'],
    [0.46, 301, 'mid'],
    [0.31, 121, 'far'],
    [0.33, 121, 'mid'],
    [0.21, 50, 'mid'],
    [0.19, 50, 'far'],
    [0.7, 50, 'near'],
  ] as const)('zoom %s with %s ideas is %s', (zoom, drawn, detail) => {
    expect(levelOfDetail(zoom, drawn)).toBe(detail);
  });

  it('hides only cards outside the area in large maps, and links with both ends hidden and out of view', () => {
    const positions = new Map<string, { x: number; y: number }>();
    for (let i = 0; i < 230; i++) positions.set(`n${i}`, { x: i * 100, y: 0 });
    positions.set('far1', { x: 0, y: 5000 });
    positions.set('far2', { x: 200, y: 5000 });
    positions.set('below', { x: 0, y: -5000 });
    const area = { x: -500, y: -500, w: 1500, h: 1000 };
    const links = [
      { id: 'hidden', a: 'far1', b: 'far2' },
      { id: 'crossing', a: 'far1', b: 'below' },
    ];
    const result = culled(positions, () => ({ w: 160, h: 40 }), links, area);
    expect(result.ideas.has('n0')).toBe(false);
    expect(result.ideas.has('n200')).toBe(true);
    expect([...result.links]).toEqual(['hidden']);
    const small = new Map([...positions].slice(0, 200));
    expect(culled(small, () => ({ w: 160, h: 40 }), [], area).ideas.size).toBe(0);
  });
});

describe('link geometry', () => {
  it('bends tree links by the curve style and organic links by the id seed', () => {
    const a = { x: 0, y: 0 };
    const b = { x: 100, y: 200 };
    expect(linkCurve(a, b, 'tree', 'vertical', 0)).toMatchObject({ p1: { x: 0, y: 100 }, p2: { x: 100, y: 100 } });
    expect(linkCurve(a, b, 'tree', 'horizontal', 0)).toMatchObject({ p1: { x: 50, y: 0 }, p2: { x: 50, y: 200 } });
    const bent = linkCurve(a, { x: 100, y: 0 }, 'link', 'vertical', -0.5);
    expect(bent.p1).toEqual({ x: 30, y: -18 });
    expect(pathOf(linkCurve(a, { x: 1, y: 0 }, 'link', 'organic', 0.3))).toMatch(/^M0,0 C0\.3,0\.2 /);
    expect(seedOf('abc')).toBe(seedOf('abc'));
    expect(Math.abs(seedOf('abc'))).toBeLessThanOrEqual(1);
    expect([strokeWidth('tree', 0, 2), strokeWidth('tree', 5, 2), strokeWidth('link', 0, 5)]).toEqual([2.6, 1, 0.9 + 5 * 0.42]);
  });

  it.each([
    [{ w: 160, h: 40 }],
    [{ w: 320, h: 90 }],
  ])('puts the arrow tip on the border of a %j card grown by 3 pixels', (size) => {
    const target = { x: 400, y: 120 };
    const curve = linkCurve({ x: 0, y: 0 }, target, 'link', 'organic', 0.4);
    const [tip] = arrowhead(curve, size);
    const dx = Math.abs(tip.x - target.x) - (size.w / 2 + 3);
    const dy = Math.abs(tip.y - target.y) - (size.h / 2 + 3);
    expect(Math.max(dx, dy)).toBeGreaterThanOrEqual(0);
    expect(Math.max(dx, dy)).toBeLessThan(0.5);
    expect(pointAt(curve, 1)).toEqual(target);
  });

  it('colours an idea by its category the same way everywhere', () => {
    expect(colourName({ colour: null, category: 'Risk factors' })).toBe(colourName({ colour: null, category: 'risk FACTORS' }));
    expect(colourName({ colour: 'teal', category: 'x' })).toBe('teal');
    expect(colourName({ colour: 'neon', category: null })).toBeNull();
  });
});

describe('image export', () => {
  const colours = { bg: '#111', node: '#222', border: '#333', edge: '#444', edgeLink: '#555', text: '#eee', text2: '#ccc', text3: '#999', gold: '#c9a227', palette: { default: '#aaa' } };

  it('gives an empty map an 800 × 600 image and a whole map its cards plus 60 pixels', () => {
    expect(wholeMapExtent({ positions: new Map(), sizeOf: () => ({ w: 0, h: 0 }) })).toEqual({ x: 0, y: 0, w: 800, h: 600 });
    expect(wholeMapExtent({ positions: new Map([['a', { x: 0, y: 0 }]]), sizeOf: () => ({ w: 100, h: 40 }) })).toEqual({ x: -110, y: -80, w: 220, h: 160 });
  });

  it('escapes text, wraps titles to four lines and caps the bitmap size', () => {
    const node = { id: 'a', title: 'Fish & <chips> "now"', size: 2, icon: null, category: null, tags: [], colour: null } as never;
    const svg = renderSvg(
      { nodes: new Map([['a', node]]), centralId: null, positions: new Map([['a', { x: 0, y: 0 }]]), sizeOf: () => ({ w: 200, h: 40 }), links: [], hidden: new Set(), style: 'organic', colours },
      { x: -160, y: -80, w: 320, h: 160 },
    );
    expect(svg).toContain('Fish &amp; &lt;chips&gt; &quot;now&quot;');
    expect(new DOMParserLike(svg).ok).toBe(true);
    expect(wrapTitle('a '.repeat(100), 8)).toHaveLength(4);
    expect(pngScale(1000, 500)).toBe(2);
    expect(pngScale(20_000, 100)).toBeCloseTo(8192 / 20_000);
  });
});

/** A light well-formedness check: every opened element is closed. */
class DOMParserLike {
  readonly ok: boolean;
  constructor(text: string) {
    const open = (text.match(/<(svg|text)\b/g) ?? []).length;
    const close = (text.match(/<\/(svg|text)>/g) ?? []).length;
    this.ok = open === close;
  }
}
