import type { DocRegistry } from '../core/storage';
import type { WorkspaceStore } from '../core/workspace';

/** The most characters of a page's text that are kept. */
export const TEXT_LIMIT = 200_000;

/**
 * The page texts the workspace keeps for search. This form holds them in memory for the
 * run; the full-text index with its text cache and back-fill takes its place behind the
 * same operations.
 */
export class SearchIndex {
  private readonly texts = new Map<string, string>();

  constructor(
    readonly store: WorkspaceStore,
    readonly registry: DocRegistry,
  ) {}

  /** Fills the index at start-up. */
  async load(): Promise<void> {}

  /** Keeps a page's plain text, cut to the limit; ignored for a page that does not exist. */
  setText(id: string, text: string): void {
    if (!this.store.getPage(id)) return;
    this.texts.set(id, text.slice(0, TEXT_LIMIT));
  }

  /** The kept text of a page, or "". */
  textOf(id: string): string {
    return this.texts.get(id) ?? '';
  }

  /** Drops the texts of the given pages. */
  forget(ids: readonly string[]): void {
    for (const id of ids) this.texts.delete(id);
  }

  /** Brings out-of-date texts up to date in the background. */
  backfill(): void {}

  /** How many pages wait for the back-fill. */
  pending(): number {
    return 0;
  }
}
