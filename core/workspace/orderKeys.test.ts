import { describe, expect, it } from 'vitest';
import { orderKeyIn } from './orderKeys';
import type { PageRecord } from './pageRecord';

/** Just enough of a record for ordering. */
const list = (...pages: [id: string, order: string][]): PageRecord[] =>
  pages.map(([id, order]) => ({ id, order }) as PageRecord);

describe('orderKeyIn', () => {
  it.each([
    ['an empty list', list(), {}, 'a0'],
    ['appending', list(['p', 'a0']), {}, 'a1'],
    ['appending after "az"', list(['p', 'az']), {}, 'b00'],
    ['appending after "Zz"', list(['p', 'Zz']), {}, 'a0'],
    ['between "a0" and "a1"', list(['p', 'a0'], ['q', 'a1']), { afterId: 'p' }, 'a0V'],
    ['before the first', list(['p', 'a1']), { beforeId: 'p' }, 'a0'],
    ['before "a0"', list(['p', 'a0']), { beforeId: 'p' }, 'Zz'],
    ['after a page not in the list', list(['p', 'a1'], ['q', 'a2']), { afterId: 'x' }, 'a0'],
    ['before a page not in the list', list(['p', 'a1'], ['q', 'a2']), { beforeId: 'x' }, 'a3'],
    ['between equal keys from two clients', list(['p', 'a1'], ['q', 'a1']), { afterId: 'p' }, 'a2'],
  ])('places a page for %s', (_case, pages, placement, expected) => {
    expect(orderKeyIn(pages, placement)).toBe(expected);
  });

  it('leaves the page being moved out of its own list', () => {
    const pages = list(['p', 'a0'], ['q', 'a1'], ['r', 'a2']);
    expect(orderKeyIn(pages, { afterId: 'p' }, 'q')).toBe('a1');
    expect(orderKeyIn(pages, {}, 'r')).toBe('a2');
  });

  it('fails on a malformed key', () => {
    expect(() => orderKeyIn(list(['p', 'a']), {})).toThrow('invalid order key: a');
  });
});
