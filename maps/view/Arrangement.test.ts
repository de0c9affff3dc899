import { describe, expect, it, vi } from 'vitest';
import { computeLayout } from '../model';
import { mapFrom } from '../testing/mapFixtures';
import { Arrangement, type ArrangementTiming } from './Arrangement';
import { layoutKey } from './drawnLinks';

/** Timing that hands out one simulation step per slice, run when the test says. */
function manualTiming(): ArrangementTiming & { queue: (() => void)[]; drain(): void } {
  const queue: (() => void)[] = [];
  return {
    queue,
    later: (run) => {
      queue.push(run);
      return () => queue.splice(queue.indexOf(run) >>> 0, 1);
    },
    now: () => 0,
    firstBudget: 0,
    sliceBudget: 0,
    drain() {
      while (queue.length > 0) queue.shift()!();
    },
  };
}

const outline = 'Centre\n  A\n    A1\n    A2\n  B\n    B1';
const keyOf = (snap: ReturnType<ReturnType<typeof mapFrom>['store']['snapshot']>, layout: string) =>
  layoutKey(snap, layout, new Set(snap.nodes.keys()), () => undefined);

describe('the arrangement shown', () => {
  it('answers a quick layout at once, the same record for the same key', () => {
    const { store } = mapFrom(outline);
    const arrangement = new Arrangement(manualTiming());
    const snap = store.snapshot();
    const shown = arrangement.want(keyOf(snap, 'tree-down'), snap, 'tree-down', {});
    expect(shown.layout).toBe('tree-down');
    expect(shown.positions).toEqual(computeLayout(snap, 'tree-down'));
    expect(arrangement.want(keyOf(snap, 'tree-down'), snap, 'tree-down', {})).toBe(shown);
    expect(arrangement.busy).toBe(false);
  });

  it('works a slow layout out in slices, keeping the last arrangement meanwhile, and ends where computing it at once does', () => {
    const { store } = mapFrom(outline);
    const timing = manualTiming();
    const arrangement = new Arrangement(timing);
    const heard = vi.fn();
    arrangement.subscribe(heard);
    const snap = store.snapshot();
    const tree = arrangement.want(keyOf(snap, 'tree-down'), snap, 'tree-down', {});
    const interim = arrangement.want(keyOf(snap, 'force'), snap, 'force', {});
    expect(interim.layout).toBe('tree-down');
    expect(interim.positions).toEqual(tree.positions);
    expect(arrangement.busy).toBe(true);
    expect(arrangement.want(keyOf(snap, 'force'), snap, 'force', {})).toBe(interim);
    timing.queue.shift()!();
    expect(heard).not.toHaveBeenCalled();
    timing.drain();
    expect(heard).toHaveBeenCalledTimes(1);
    const done = arrangement.want(keyOf(snap, 'force'), snap, 'force', {});
    expect(done.layout).toBe('force');
    expect(done.positions).toEqual(computeLayout(snap, 'force'));
  });

  it('drops a run overtaken by a change and places new ideas at their nearest placed ancestor meanwhile', () => {
    const { store, id } = mapFrom(outline);
    const timing = manualTiming();
    const arrangement = new Arrangement(timing);
    const heard = vi.fn();
    arrangement.subscribe(heard);
    const first = store.snapshot();
    const tree = arrangement.want(keyOf(first, 'tree-right'), first, 'tree-right', {});
    arrangement.want(keyOf(first, 'force'), first, 'force', {});
    timing.queue.shift()!();
    const added = store.addChild(id('A1'), { title: 'New' });
    const second = store.snapshot();
    const interim = arrangement.want(keyOf(second, 'force'), second, 'force', {});
    expect(interim.layout).toBe('tree-right');
    expect(interim.positions.get(added)).toEqual(tree.positions.get(id('A1')));
    timing.drain();
    expect(heard).toHaveBeenCalledTimes(1);
    expect(arrangement.want(keyOf(second, 'force'), second, 'force', {}).positions).toEqual(computeLayout(second, 'force'));
    arrangement.dispose();
  });

  it('starts a first slow layout from its starting arrangement', () => {
    const { store } = mapFrom(outline);
    const arrangement = new Arrangement(manualTiming());
    const snap = store.snapshot();
    const interim = arrangement.want(keyOf(snap, 'force'), snap, 'force', {});
    expect(interim.layout).toBe('radial');
    expect(interim.positions).toEqual(computeLayout(snap, 'radial'));
    arrangement.dispose();
  });
});
