import { collationVersion, compareText, compareTextKeys, textSortKey } from '../values';

// Past this many texts the table starts again, so it cannot grow without end.
const MAX_TEXTS = 400_000;

/**
 * Ranks of texts in the locale's collation order, kept between queries: comparing two ranks
 * is far cheaper than comparing two texts with the collator, and once a text is ranked it
 * stays ranked, so a query after an edit only ranks the texts it has not seen.
 */
export class TextRanks {
  private sorted: string[] = [];
  private ranks = new Map<string, number>();
  private collation = collationVersion();

  /** Makes sure every text has a rank. */
  add(texts: Iterable<string>): void {
    if (this.collation !== collationVersion()) {
      this.collation = collationVersion();
      this.sorted = [];
      this.ranks = new Map();
    }
    const all = new Set(texts);
    let fresh = [...all].filter((t) => !this.ranks.has(t));
    if (fresh.length === 0) return;
    if (this.sorted.length + fresh.length > MAX_TEXTS) {
      this.sorted = [];
      fresh = [...all];
    }
    if (fresh.length * 20 < this.sorted.length) {
      for (const text of fresh) this.sorted.splice(this.position(text), 0, text);
    } else {
      // Sort keys compare plain ASCII text without the collator, in exactly its order.
      this.sorted = [...this.sorted, ...fresh]
        .map(textSortKey)
        .sort(compareTextKeys)
        .map((key) => key.text);
    }
    this.ranks = new Map(this.sorted.map((t, i) => [t, i]));
  }

  /** The rank of a text added before. */
  rank(text: string): number {
    return this.ranks.get(text) ?? -1;
  }

  private position(text: string): number {
    let low = 0;
    let high = this.sorted.length;
    while (low < high) {
      const mid = (low + high) >>> 1;
      if (compareText(this.sorted[mid] as string, text) < 0) low = mid + 1;
      else high = mid;
    }
    return low;
  }
}
