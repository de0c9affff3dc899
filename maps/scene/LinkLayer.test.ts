import { describe, expect, it } from 'vitest';
import { asElement, FakeElement } from '../testing/fakeElements';
import { LinkLayer, type LinkFrame } from './LinkLayer';
import type { DrawnLink } from './links';

const link = (id: string, a: string, b: string, more: Partial<DrawnLink> = {}): DrawnLink => ({ id, a, b, kind: 'tree', strength: 2, directed: false, label: '', depth: 1, rerouted: false, ...more });

function frameOf(positions: Record<string, { x: number; y: number }>, more: Partial<LinkFrame> = {}): LinkFrame {
  return {
    links: [link('t:b', 'a', 'b'), link('t:c', 'a', 'c'), link('e1', 'b', 'c', { kind: 'link', directed: true, label: 'causes' })],
    positions: new Map(Object.entries(positions)),
    hidden: new Set(),
    lit: new Set(),
    undimmed: null,
    style: 'organic',
    measured: () => ({ w: 100, h: 30 }),
    ...more,
  };
}

describe('link layer', () => {
  const at = { a: { x: 0, y: 0 }, b: { x: 200, y: 0 }, c: { x: 0, y: 200 } };

  it('draws each link once and leaves unchanged links untouched on later frames', () => {
    const world = new FakeElement('g');
    const layer = new LinkLayer();
    layer.write(asElement(world), frameOf(at));
    expect(world.children).toHaveLength(9);
    const [treeB, , , treeC, , , cross, arrow, label] = world.children;
    expect(treeB!.getAttribute('d')).toMatch(/^M0,0 C/);
    expect(cross!.getAttribute('class')).toBe('nm-link nm-link-link');
    expect(arrow!.getAttribute('d')).toMatch(/ Z$/);
    expect(label!.textContent).toBe('causes');
    const before = world.children.map((el) => el.writes.length);
    layer.write(asElement(world), frameOf({ ...at }));
    expect(world.children.map((el) => el.writes.length)).toEqual(before);
    // Moving one idea rewrites only the links that touch it.
    layer.write(asElement(world), frameOf({ ...at, c: { x: 10, y: 220 } }));
    expect(treeB!.writes.length).toBe(before[0]);
    expect(treeC!.getAttribute('d')).toContain('10,220');
    expect(cross!.getAttribute('d')).toContain('10,220');
  });

  it('draws every link again into a new canvas', () => {
    const layer = new LinkLayer();
    layer.write(asElement(new FakeElement('g')), frameOf(at));
    const next = new FakeElement('g');
    layer.write(asElement(next), frameOf(at));
    expect(next.children).toHaveLength(9);
    expect(next.children[0]!.getAttribute('d')).toMatch(/^M0,0 C/);
  });

  it('hides a culled link and redraws it where its ends are now when it comes back', () => {
    const world = new FakeElement('g');
    const layer = new LinkLayer();
    layer.write(asElement(world), frameOf(at));
    const path = world.children[0]!;
    layer.write(asElement(world), frameOf({ ...at, b: { x: 400, y: 0 } }, { hidden: new Set(['t:b']) }));
    expect(path.style.display).toBe('none');
    layer.write(asElement(world), frameOf({ ...at, b: { x: 400, y: 0 } }));
    expect(path.style.display).toBe('');
    expect(path.getAttribute('d')).toContain('400,0');
  });

  it('lights links touching lit ideas, dims links unless both ends pass, and drops the paths of links gone', () => {
    const world = new FakeElement('g');
    const layer = new LinkLayer();
    layer.write(asElement(world), frameOf(at, { lit: new Set(['c']), undimmed: new Set(['a', 'b']) }));
    expect(world.children.map((el) => el.classList.contains('lit'))).toEqual([false, false, false, true, false, false, true, false, false]);
    expect(world.children.map((el) => el.classList.contains('dim'))).toEqual([false, false, false, true, true, true, true, true, true]);
    layer.write(asElement(world), frameOf(at));
    expect(world.children.some((el) => el.classList.contains('dim'))).toBe(false);
    layer.keepOnly(new Set(['t:b']));
    expect(world.children).toHaveLength(3);
  });
});
