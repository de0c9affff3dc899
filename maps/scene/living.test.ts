import { describe, expect, it } from 'vitest';
import { chainOptions } from './ActivityLayer';
import { FarShapes } from './FarShapes';
import { linkCurve } from './geometry';
import { asElement, FakeElement } from '../testing/fakeElements';
import { groupOutline, GroupOutlines } from './GroupOutlines';
import type { DrawnLink } from './links';
import { sparkCount, Sparks } from './Sparks';

const link = (id: string, a: string, b: string, directed = false): DrawnLink => ({ id, a, b, kind: 'link', strength: 2, directed, label: '', depth: 0, rerouted: false });

/** A 2D context that records what was filled, and at which opacity. */
function recordingContext() {
  const calls: { kind: string; args: number[]; alpha: number; fill: string }[] = [];
  const ctx = {
    globalAlpha: 1,
    fillStyle: '',
    fillRect(...args: number[]) {
      calls.push({ kind: 'rect', args, alpha: ctx.globalAlpha, fill: ctx.fillStyle });
    },
    beginPath() {},
    arc(...args: number[]) {
      calls.push({ kind: 'arc', args: args.slice(0, 3), alpha: ctx.globalAlpha, fill: ctx.fillStyle });
    },
    fill() {},
  };
  return { ctx: ctx as unknown as CanvasRenderingContext2D, calls };
}

describe('far-level shapes', () => {
  it('draws a bar of at least 60 × 22 with a dot for each small idea in view, faint when dimmed', () => {
    const shapes = new FarShapes();
    shapes.palette = { default: '#aaa', teal: '#6eaaa2' };
    shapes.setIdeas(
      new Map([
        ['small', 'teal'],
        ['wide', 'default'],
        ['away', 'default'],
      ]),
    );
    const positions = new Map([
      ['small', { x: 0, y: 0 }],
      ['wide', { x: 300, y: 0 }],
      ['away', { x: 5000, y: 0 }],
    ]);
    const sizes: Record<string, { w: number; h: number }> = { small: { w: 20, h: 10 }, wide: { w: 200, h: 40 }, away: { w: 100, h: 40 } };
    const { ctx, calls } = recordingContext();
    shapes.draw(ctx, { positions, sizeOf: (id) => sizes[id]!, undimmed: new Set(['wide']) }, { x: -100, y: -100, w: 600, h: 200 });
    expect(calls).toEqual([
      { kind: 'rect', args: [-30, -11, 60, 22], alpha: 0.18 * 0.32, fill: '#6eaaa2' },
      { kind: 'arc', args: [-18, 0, 5], alpha: 0.25, fill: '#6eaaa2' },
      { kind: 'rect', args: [200, -20, 200, 40], alpha: 0.9 * 0.32, fill: '#aaa' },
      { kind: 'arc', args: [212, 0, 5], alpha: 1, fill: '#aaa' },
    ]);
  });
});

describe('drifting sparks', () => {
  it('lights about one link in eight, none when zoomed far out, at most 80', () => {
    expect([sparkCount(100, 1, 1), sparkCount(100, 0.29, 1), sparkCount(100, 1, 0.45), sparkCount(10_000, 1, 1)]).toEqual([12, 0, 5, 80]);
  });

  it('keeps the sparks of a link picked again, and moves each 18 pixels a frame along its chord', () => {
    const values = [0.5, 0, 0.9, 0.25, 0, 0];
    let at = 0;
    const sparks = new Sparks(() => values[at++ % values.length]!);
    const links = Array.from({ length: 9 }, (_, i) => link(`l${i}`, 'a', 'b'));
    sparks.pick(0, links, 1, 1);
    expect(sparks.size).toBe(1);
    const curve = linkCurve({ x: 0, y: 0 }, { x: 1080, y: 0 }, 'link', 'organic', 0);
    const { ctx, calls } = recordingContext();
    sparks.draw(ctx, () => curve, 1, '#e0a84a');
    // One frame moves a phase by 18 / 1080 / 60 of the curve.
    const first = calls.filter((c) => c.kind === 'arc').map((c) => c.alpha);
    expect(first).toHaveLength(1);
    expect(first[0]).toBeCloseTo(0.55 * Math.sin(Math.PI * (0.25 + 18 / 1080 / 60)), 6);
    sparks.pick(1000, links, 1, 1);
    expect(sparks.size).toBe(1);
    // The next pick chooses the same link: its spark goes on from where it was.
    sparks.pick(9000, links, 1, 1);
    calls.length = 0;
    sparks.draw(ctx, () => curve, 1, '#e0a84a');
    expect(calls[0]!.alpha).toBeCloseTo(0.55 * Math.sin(Math.PI * (0.25 + (2 * 18) / 1080 / 60)), 6);
    sparks.draw(ctx, () => null, 1, '#e0a84a');
    expect(sparks.size).toBe(0);
  });
});

describe('chained impulses', () => {
  it.each([
    ['never back along the link it came by', [link('came', 'x', 'hub')], []],
    ['onward along undirected links either way', [link('out', 'hub', 'y'), link('in', 'z', 'hub')], ['out', 'in']],
    ['only forwards along directed links', [link('forward', 'hub', 'y', true), link('against', 'z', 'hub', true)], ['forward']],
  ])('go %s', (_, links, expected) => {
    expect(chainOptions([link('came', 'x', 'hub'), ...links], 'hub', 'came').map((l) => l.id)).toEqual(expected);
  });
});

describe('group outlines', () => {
  it('surround the members’ boxes by 22 pixels and 14 more at the top, the label inside the top band', () => {
    const outline = groupOutline([
      { x: 0, y: 0, w: 100, h: 40 },
      { x: 200, y: 100, w: 50, h: 20 },
    ]);
    expect(outline).toEqual({ box: { x: -22, y: -36, w: 294, h: 178 }, label: { x: -8, y: -18 } });
    expect(groupOutline([])).toBeNull();
  });
});

describe('drawing group outlines', () => {
  const positions = new Map([
    ['a', { x: 0, y: 0 }],
    ['b', { x: 200, y: 0 }],
  ]);
  const sizeOf = () => ({ w: 100, h: 40 });

  it('leaves unchanged outlines alone and draws them again into a new canvas', () => {
    const outlines = new GroupOutlines();
    outlines.setGroups([
      { id: 'g', label: '', colour: 'teal', members: ['a', 'b'] },
      { id: 'empty', label: 'Nobody', colour: null, members: [] },
    ]);
    const world = new FakeElement('g');
    outlines.write(asElement(world), positions, sizeOf);
    const layer = world.children[0]!;
    const [rect, text] = layer.children;
    expect(layer.children).toHaveLength(2);
    expect(rect!.getAttribute('class')).toBe('nm-group nm-group-teal');
    expect([rect!.getAttribute('x'), rect!.getAttribute('width'), text!.textContent]).toEqual(['-72', '344', 'Group']);
    const writes = rect!.writes.length;
    outlines.write(asElement(world), positions, sizeOf);
    expect(rect!.writes.length).toBe(writes);

    const next = new FakeElement('g');
    outlines.write(asElement(next), positions, sizeOf);
    expect(next.children[0]!.children.map((el) => el.tagName)).toEqual(['rect', 'text']);
  });
});
