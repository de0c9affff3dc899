import { describe, expect, it } from 'vitest';
import type { PropertyRecord } from '../values';
import { groupEndIndex, statusSections } from './optionGroups';

const status: PropertyRecord = {
  id: 's',
  name: 'Status',
  type: 'status',
  order: 'a1',
  options: ['a', 'b', 'c', 'd', 'stray'].map((id) => ({ id, name: id, color: 'gray' })),
  statusGroups: [
    { id: 'todo', name: 'To-do', color: 'gray', optionIds: ['a', 'c'] },
    { id: 'in_progress', name: 'In progress', color: 'blue', optionIds: [] },
    { id: 'complete', name: 'Complete', color: 'green', optionIds: ['b', 'd'] },
  ],
};

describe('status option groups', () => {
  it('lists each group’s options in list order, an option of no group under To-do', () => {
    expect(statusSections(status).map((s) => s.options.map((o) => o.id))).toEqual([['a', 'c', 'stray'], [], ['b', 'd']]);
  });

  it.each([
    ['a', 'complete', 3],
    ['d', 'todo', 3],
    ['a', 'in_progress', 4],
    ['b', 'complete', 3],
  ])('%s dropped on the %s heading goes to index %i', (dragged, group, index) => {
    expect(groupEndIndex(status, dragged, group)).toBe(index);
  });
});
