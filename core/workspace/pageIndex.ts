import { comparePages, listKeyOf, type ListKey, type PageRecord } from './pageRecord';

const EMPTY: readonly PageRecord[] = Object.freeze([]);

/** The first position in a sorted list whose page does not sort before `page`. */
function bisect(list: readonly PageRecord[], page: PageRecord): number {
  let low = 0;
  let high = list.length;
  while (low < high) {
    const mid = (low + high) >>> 1;
    if (comparePages(list[mid]!, page) < 0) low = mid + 1;
    else high = mid;
  }
  return low;
}

/** Every list of pages by its list key, each sorted in list order and kept sorted as records change. */
export class PageIndex {
  private readonly lists = new Map<ListKey, PageRecord[]>();

  constructor(pages: Iterable<PageRecord>) {
    for (const page of pages) {
      const key = listKeyOf(page);
      const list = this.lists.get(key);
      if (list) list.push(page);
      else this.lists.set(key, [page]);
    }
    for (const list of this.lists.values()) list.sort(comparePages);
  }

  /** The sorted list under a key; the caller must not change it. */
  list(key: ListKey): readonly PageRecord[] {
    return this.lists.get(key) ?? EMPTY;
  }

  /**
   * Swaps one page's old record for its new one (either may be absent), keeping every list sorted.
   * Returns false when the old record was not where the index has it, so the index must be rebuilt.
   */
  replace(old: PageRecord | undefined, next: PageRecord | undefined): boolean {
    if (old) {
      const list = this.lists.get(listKeyOf(old));
      const at = list ? bisect(list, old) : -1;
      if (!list || list[at] !== old) return false;
      if (next && next.order === old.order && listKeyOf(next) === listKeyOf(old)) {
        list[at] = next;
        return true;
      }
      list.splice(at, 1);
    }
    if (next) {
      const key = listKeyOf(next);
      const list = this.lists.get(key);
      if (list) list.splice(bisect(list, next), 0, next);
      else this.lists.set(key, [next]);
    }
    return true;
  }
}
