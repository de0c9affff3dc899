import { describe, expect, it } from 'vitest';
import { gridRows, windowSlice } from './windowSlice';

describe('window slice', () => {
  const fixed = (size: number) => () => size;
  it.each([
    // count, from, to, expected
    ['the top of a long list', 10_000, 0, 100, { start: 0, end: 4, before: 0, after: 9996 * 30 }],
    ['a band in the middle', 10_000, 3000, 3100, { start: 100, end: 104, before: 3000, after: 9896 * 30 }],
    ['a band partly over an item', 100, 45, 50, { start: 1, end: 2, before: 30, after: 98 * 30 }],
    ['the last items', 10, 270, 1000, { start: 9, end: 10, before: 270, after: 0 }],
    ['a band past the end', 10, 500, 600, { start: 10, end: 10, before: 300, after: 0 }],
    ['an empty list', 0, 0, 100, { start: 0, end: 0, before: 0, after: 0 }],
  ])('%s', (_, count, from, to, expected) => {
    const slice = windowSlice(count, fixed(30), from, to);
    expect(slice).toEqual(expected);
    expect(slice.before + (slice.end - slice.start) * 30 + slice.after).toBe(count * 30);
  });

  it('follows items of different sizes', () => {
    const sizes = [10, 200, 10, 10, 300, 10];
    expect(windowSlice(sizes.length, (i) => sizes[i]!, 205, 230)).toEqual({ start: 1, end: 4, before: 10, after: 310 });
  });

  it('cuts items into grid rows of at least one column', () => {
    expect(gridRows([1, 2, 3, 4, 5], 2)).toEqual([[1, 2], [3, 4], [5]]);
    expect(gridRows([1, 2], 0)).toEqual([[1], [2]]);
  });
});
