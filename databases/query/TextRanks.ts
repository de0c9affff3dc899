import { collationVersion, compareTextKeys, textSortKey, type TextSortKey } from '../values';

// Past this many texts the table starts again, so it cannot grow without end.
const MAX_TEXTS = 400_000;

/**
 * Ranks of texts in the locale's collation order, kept between queries: comparing two ranks
 * is far cheaper than comparing two texts with the collator, and once a text is ranked it
 * stays ranked, so a query after an edit only ranks the texts it has not seen. Texts the
 * collator holds equal ("item 01" and "item 1") share a rank, so they tie as they would there.
 */
export class TextRanks {
  private sorted: TextSortKey[] = [];
  private ranks = new Map<string, number>();
  private collation = collationVersion();
  private renumbered = 0;

  /** Moves whenever ranks given out before may have changed, so numbers kept from them can be dropped. */
  get version(): number {
    return this.renumbered;
  }

  /** Makes sure every text has a rank. */
  add(texts: Iterable<string>): void {
    if (this.collation !== collationVersion()) {
      this.collation = collationVersion();
      this.sorted = [];
      this.ranks = new Map();
      this.renumbered++;
    }
    const all = new Set(texts);
    let fresh = [...all].filter((t) => !this.ranks.has(t));
    if (fresh.length === 0) return;
    if (this.sorted.length + fresh.length > MAX_TEXTS) {
      this.sorted = [];
      fresh = [...all];
    }
    const keys = fresh.map(textSortKey);
    if (keys.length * 20 < this.sorted.length) {
      for (const key of keys) this.sorted.splice(this.position(key), 0, key);
    } else {
      // Sort keys compare plain ASCII text without the collator, in exactly its order.
      this.sorted = [...this.sorted, ...keys].sort(compareTextKeys);
    }
    const ranks = new Map<string, number>();
    let rank = 0;
    for (let i = 0; i < this.sorted.length; i++) {
      const key = this.sorted[i] as TextSortKey;
      if (i === 0 || compareTextKeys(this.sorted[i - 1] as TextSortKey, key) !== 0) rank = i;
      ranks.set(key.text, rank);
    }
    this.ranks = ranks;
    this.renumbered++;
  }

  /** The rank of a text added before. */
  rank(text: string): number {
    return this.ranks.get(text) ?? -1;
  }

  private position(key: TextSortKey): number {
    let low = 0;
    let high = this.sorted.length;
    while (low < high) {
      const mid = (low + high) >>> 1;
      if (compareTextKeys(this.sorted[mid] as TextSortKey, key) < 0) low = mid + 1;
      else high = mid;
    }
    return low;
  }
}
