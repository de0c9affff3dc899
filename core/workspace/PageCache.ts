import type * as Y from 'yjs';
import { PageIndex } from './pageIndex';
import { decodePage, isPageEntry, samePage, type ListKey, type PageRecord } from './pageRecord';

/** Beyond this many changed pages at once, rebuilding the lists is cheaper than patching them. */
const PATCH_INDEX_UP_TO = 64;

/** The decoded records of the "pages" map and their lists, kept so that reads never decode the document. */
export class PageCache {
  private readonly records = new Map<string, PageRecord>();
  /** Built on the first list query, then patched in place; dropped when it cannot be patched cheaply. */
  private index: PageIndex | null = null;

  constructor(private readonly pages: Y.Map<unknown>) {
    pages.forEach((entry, id) => {
      if (isPageEntry(entry)) this.records.set(id, decodePage(id, entry));
    });
  }

  /** The record of a page, if any. */
  get(id: string): PageRecord | undefined {
    return this.records.get(id);
  }

  /** Every record. */
  values(): IterableIterator<PageRecord> {
    return this.records.values();
  }

  /** The sorted list under a key; the caller must not change it. */
  list(key: ListKey): readonly PageRecord[] {
    this.index ??= new PageIndex(this.records.values());
    return this.index.list(key);
  }

  /** Decodes the pages again, keeping the record object of every entry whose values are unchanged. */
  refresh(ids: Iterable<string>): void {
    const changed = [...ids];
    if (changed.length > PATCH_INDEX_UP_TO) this.index = null;
    for (const id of changed) {
      const old = this.records.get(id);
      const entry = this.pages.get(id);
      const next = isPageEntry(entry) ? decodePage(id, entry) : undefined;
      if (old === next || (old && next && samePage(old, next))) continue;
      if (next) this.records.set(id, next);
      else this.records.delete(id);
      if (this.index && !this.index.replace(old, next)) this.index = null;
    }
  }
}
