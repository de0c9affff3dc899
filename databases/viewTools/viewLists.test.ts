import { describe, expect, it } from 'vitest';
import { bucketFromInput, groupableProperties, groupsByBucket, groupsByDate } from './groupChoices';
import { hideProperty, showAllProperties, showProperty, shownProperties } from './shownProperties';
import { addSort, changeSort, removeSort, sortChoices, swapNeighbours, unsortedProperties } from './sortEdits';
import { viewToolsFixture } from './testing';

describe('sorts', () => {
  it('offers each sort its own property and the unused ones, never buttons', () => {
    const f = viewToolsFixture();
    const db = f.database();
    const sorts = addSort(addSort([], f.prop('number').id), f.prop('date').id);
    const names = (list: { name: string }[]) => list.map((p) => p.name);
    expect(names(sortChoices(db, sorts, 0))).toContain('number');
    expect(names(sortChoices(db, sorts, 0))).not.toContain('date');
    expect(names(unsortedProperties(db, sorts))).not.toContain('number');
    expect(names(unsortedProperties(db, []))).not.toContain('button');
  });

  it('edits the list', () => {
    const sorts = addSort(addSort([], 'a'), 'b');
    expect(sorts).toEqual([{ propertyId: 'a', direction: 'asc' }, { propertyId: 'b', direction: 'asc' }]);
    expect(changeSort(sorts, 1, { direction: 'desc' })[1]).toEqual({ propertyId: 'b', direction: 'desc' });
    expect(removeSort(sorts, 0)).toEqual([{ propertyId: 'b', direction: 'asc' }]);
  });

  it.each([
    [1, -1, ['b', 'a', 'c']],
    [1, 1, ['a', 'c', 'b']],
    [0, -1, ['a', 'b', 'c']],
    [2, 1, ['a', 'b', 'c']],
  ] as const)('swapping item %i by %i gives %j', (index, delta, expected) => {
    expect(swapNeighbours(['a', 'b', 'c'], index, delta)).toEqual(expected);
  });
});

describe('shown properties', () => {
  it('keeps the title out, skips stale and repeated ids, and lists the rest as hidden in schema order', () => {
    const f = viewToolsFixture();
    const title = f.database().properties.find((p) => p.type === 'title')!;
    f.store.updateView(f.dbId, f.view().id, { visible: [f.prop('date').id, 'gone', title.id, f.prop('number').id, f.prop('date').id] });
    const props = shownProperties(f.database(), f.view());
    expect(props.title).toBe(title);
    expect(props.shown.map((p) => p.name)).toEqual(['date', 'number']);
    expect(props.hidden.map((p) => p.name)).toEqual(['Tags', 'text', 'status', 'select', 'person', 'checkbox', 'files', 'button', 'formula']);
    expect(hideProperty(props, f.prop('date').id)).toEqual([f.prop('number').id]);
    expect(showProperty(props, f.prop('text').id)).toEqual([f.prop('date').id, f.prop('number').id, f.prop('text').id]);
    expect(showAllProperties(props)).toHaveLength(11);
  });
});

describe('grouping choices', () => {
  it('groups by all but files and buttons, by date for date-like and by bucket for numbers and number formulas', () => {
    const f = viewToolsFixture();
    const db = f.database();
    expect(groupableProperties(db).map((p) => p.name)).not.toContain('files');
    expect(groupableProperties(db).map((p) => p.name)).not.toContain('button');
    expect(['date', 'number', 'text'].map((n) => groupsByDate(f.prop(n)))).toEqual([true, false, false]);
    expect(['number', 'formula', 'text'].map((n) => groupsByBucket(db, f.prop(n)))).toEqual([true, true, false]);
  });

  it.each([['5', 5], ['-3', 0], ['', undefined], ['x', undefined], ['2.5', 2.5]] as const)('bucket input %j stores %j', (text, stored) => {
    expect(bucketFromInput(text)).toBe(stored);
  });
});
