import { describe, expect, it } from 'vitest';
import { mapFrom } from '../testing/mapFixtures';
import { filterChoices, NO_FILTER, toggled, undimmed, type MapFilter } from './mapFilter';

function sample() {
  const { store, id } = mapFrom('Root\n  Kelp\n  Urchin\n  Otter\n  Rock');
  store.updateNode(id('Kelp'), { category: 'Plants', tags: ['canopy', 'food'] });
  store.updateNode(id('Urchin'), { category: 'Grazers', tags: ['food'] });
  store.updateNode(id('Otter'), { tags: ['predator'] });
  return { snapshot: store.snapshot(), id };
}

const filter = (categories: string[], tags: string[]): MapFilter => ({ categories: new Set(categories), tags: new Set(tags) });

describe('the map filter', () => {
  it('offers every distinct category and tag, sorted', () => {
    expect(filterChoices(sample().snapshot)).toEqual({ categories: ['Grazers', 'Plants'], tags: ['canopy', 'food', 'predator'] });
  });

  it.each([
    ['a chosen category', filter(['Plants'], []), ['Kelp']],
    ['a chosen tag', filter([], ['food']), ['Kelp', 'Urchin']],
    ['a category or a tag', filter(['Grazers'], ['predator']), ['Otter', 'Urchin']],
    ['a choice no idea has', filter(['Nothing'], []), []],
  ])('with %s keeps only the ideas that pass', (_, chosen, kept) => {
    const { snapshot } = sample();
    const out = undimmed(snapshot, snapshot.nodes.keys(), null, chosen)!;
    expect([...out].map((id) => snapshot.nodes.get(id)!.title).sort()).toEqual(kept);
  });

  it('dims nothing without a filter or search, and needs both when both narrow', () => {
    const { snapshot, id } = sample();
    expect(undimmed(snapshot, snapshot.nodes.keys(), null, NO_FILTER)).toBeNull();
    const both = undimmed(snapshot, snapshot.nodes.keys(), new Set([id('Kelp'), id('Otter')]), filter([], ['food']));
    expect([...both!]).toEqual([id('Kelp')]);
    expect(undimmed(snapshot, snapshot.nodes.keys(), new Set(), NO_FILTER)!.size).toBe(0);
  });

  it('toggles a choice on and off', () => {
    const on = toggled(NO_FILTER, 'tags', 'food');
    expect([...on.tags]).toEqual(['food']);
    expect(toggled(on, 'tags', 'food').tags.size).toBe(0);
    expect(NO_FILTER.tags.size).toBe(0);
  });
});
