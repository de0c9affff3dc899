import MiniSearch, { type SearchOptions as EngineOptions } from 'minisearch';
import { plainText } from '../core/blocks';
import { Listeners } from '../core/state';
import type { DocRegistry, LoadMaps } from '../core/storage';
import type { PageRecord, WorkspaceStore } from '../core/workspace';
import { Excerpts } from './Excerpts';
import { snippetOf } from './snippet';
import type { TextCache, TextRecord } from './StoredTexts';

/** The most characters of a page's text that are kept. */
export const TEXT_LIMIT = 200_000;

/** The longest query the engine is asked; a pasted page of text is cut to this. */
export const QUERY_LIMIT = 200;

/** The pages the back-fill reads per idle slot. */
const BATCH = 10;
const TITLE_DELAY = 250;
const DAY_MS = 86_400_000;

/** The orders results can come in. */
export type SearchSort = 'relevance' | 'edited_desc' | 'edited_asc' | 'created_desc';

/** What narrows a search; every option that is set must hold. */
export interface SearchOptions {
  readonly titleOnly?: boolean;
  readonly createdBy?: string | null;
  /** Edited within that many days of now. */
  readonly editedWithin?: number | null;
  /** Only pages below this one. */
  readonly inPage?: string | null;
  readonly sort?: SearchSort;
}

/** One found page, with the index terms it matched and an excerpt of its text. */
export interface SearchHit {
  readonly page: PageRecord;
  readonly terms: readonly string[];
  readonly snippet: string | null;
}

interface Entry {
  readonly id: string;
  readonly title: string;
  readonly text: string;
}

// Prefix and approximate matching for every term, the approximation capped so that a long
// pasted word cannot make each keystroke explore a huge neighbourhood.
const ENGINE_DEFAULTS: EngineOptions = {
  boost: { title: 4 },
  prefix: true,
  fuzzy: 0.2,
  maxFuzzy: 2,
  combineWith: 'AND',
};

/** Waits for an idle moment of the interface. */
function idle(): Promise<void> {
  return new Promise((resolve) => {
    if (typeof requestIdleCallback === 'function') requestIdleCallback(() => resolve(), { timeout: 500 });
    else setTimeout(resolve, 30);
  });
}

/**
 * The full-text index of the workspace's live pages over their titles and body texts. The
 * texts are kept in a cache database, so start-up need not open every page; the index itself
 * is built in memory at every start.
 */
export class SearchIndex {
  private readonly engine = new MiniSearch<Entry>({ fields: ['title', 'text'], storeFields: [], searchOptions: ENGINE_DEFAULTS });
  private readonly texts = new Map<string, TextRecord>();
  /** The title each indexed page is indexed under; its keys are exactly the indexed pages. */
  private readonly titles = new Map<string, string>();
  private ready = false;
  private queue: string[] = [];
  private draining = false;
  private titleTimer: ReturnType<typeof setTimeout> | null = null;
  /** The store version the titles were last brought up to. */
  private titlesAt = -1;
  private stopFollowing: (() => void) | null = null;
  private version = 0;
  private readonly listeners = new Listeners();
  private readonly excerpts = new Excerpts();

  constructor(
    readonly store: WorkspaceStore,
    readonly registry: DocRegistry,
    private readonly cache: TextCache,
    private readonly now: () => number = Date.now,
    /** The map model, which reads a map's text; without it maps are never back-filled. */
    private readonly loadMaps: LoadMaps | null = null,
  ) {}

  /** Counts changes of the kept texts and of the back-fill queue, for views that show them. */
  readonly getVersion = (): number => this.version;

  /** Calls the listener after every counted change; returns its remover. */
  readonly subscribe = (listener: () => void): (() => void) => this.listeners.add(listener);

  /** Reads the stored texts and indexes every live page, telling the views; then follows title changes. */
  async load(): Promise<void> {
    try {
      // A text kept since start-up is newer than the stored one.
      for (const record of await this.cache.readAll()) if (!this.texts.has(record.id)) this.texts.set(record.id, record);
    } catch {
      // The cache is only a cache: without it, pages are indexed with their titles.
    }
    this.ready = true;
    this.applyTitles();
    this.changed();
    this.stopFollowing ??= this.store.subscribe(() => {
      this.titleTimer ??= setTimeout(() => {
        this.titleTimer = null;
        this.applyTitles();
      }, TITLE_DELAY);
    });
  }

  /** Stops following the store. */
  dispose(): void {
    this.stopFollowing?.();
    this.stopFollowing = null;
    if (this.titleTimer !== null) clearTimeout(this.titleTimer);
    this.titleTimer = null;
  }

  /** Keeps a page's plain text, cut to the limit; ignored for a page that does not exist. */
  setText(id: string, text: string): void {
    const page = this.store.getPage(id);
    if (!page) return;
    const cut = text.slice(0, TEXT_LIMIT);
    const changed = this.texts.get(id)?.text !== cut;
    const record: TextRecord = { id, text: cut, at: this.now() };
    this.texts.set(id, record);
    if (this.ready && (changed || !this.titles.has(id))) this.put(page, cut);
    this.cache.put(record).catch(() => {});
    if (changed) this.changed();
  }

  /** The kept text of a page, or "". */
  textOf(id: string): string {
    return this.texts.get(id)?.text ?? '';
  }

  /** Drops the texts and index entries of the given pages. */
  forget(ids: readonly string[]): void {
    for (const id of ids) {
      this.texts.delete(id);
      this.unindex(id);
    }
    this.cache.delete(ids).catch(() => {});
    this.changed();
  }

  /** Drops every kept text and reads every page again, as after the stored workspace was replaced. */
  async rebuild(): Promise<void> {
    this.texts.clear();
    for (const id of [...this.titles.keys()]) this.unindex(id);
    await this.cache.clear().catch(() => {});
    this.titlesAt = -1;
    this.applyTitles();
    // Maps too: no map view will be opened to give back every text just dropped.
    this.backfill({ maps: true });
  }

  /**
   * Queues the pages whose text is missing or older than their last edit, and reads them when
   * idle; maps only when asked, as an opened map view keeps its own text.
   */
  backfill({ maps = false }: { readonly maps?: boolean } = {}): void {
    const queued = new Set(this.queue);
    const withMaps = maps && this.loadMaps !== null;
    for (const page of this.store.allPages()) {
      if (page.databaseId !== null || (page.kind === 'neuralMap' && !withMaps) || queued.has(page.id)) continue;
      const record = this.texts.get(page.id);
      if (!record || record.at < page.updatedAt) this.queue.push(page.id);
    }
    if (this.queue.length > queued.size) this.changed();
    void this.drain();
  }

  /** How many pages wait for the back-fill. */
  pending(): number {
    return this.queue.length;
  }

  /** The live pages matching the query (all words, else any), filtered, sorted and cut to `limit`. */
  search(query: string, options: SearchOptions = {}, limit = 50): SearchHit[] {
    this.applyTitles();
    const text = query.trim().slice(0, QUERY_LIMIT);
    const sort = options.sort ?? 'relevance';
    const hits: { page: PageRecord; terms: readonly string[] }[] = [];
    // Ranked results are already in order: once enough pass, the rest need not be looked at.
    const take = (page: PageRecord | undefined, terms: readonly string[]): boolean => {
      if (page && page.deletedAt === null && this.passes(page, options)) hits.push({ page, terms });
      return sort === 'relevance' && hits.length >= limit;
    };
    if (text === '') {
      for (const page of this.store.recent(200)) if (take(page, [])) break;
    } else {
      const fields = options.titleOnly ? { fields: ['title'] } : {};
      let results = this.engine.search(text, fields);
      if (results.length === 0) results = this.engine.search(text, { ...fields, combineWith: 'OR' });
      for (const result of results) if (take(this.store.getPage(String(result.id)), result.terms)) break;
    }
    sortHits(hits, sort);
    const top = hits.slice(0, limit);
    const withSnippets = text !== '' && !options.titleOnly;
    const snippets = withSnippets ? this.excerpts.of(top.map(({ page, terms }) => ({ id: page.id, text: this.texts.get(page.id)?.text, terms }))) : null;
    return top.map(({ page, terms }, i) => ({ page, terms, snippet: snippets?.[i] ?? null }));
  }

  /** The excerpt of a page's kept text around the first of the terms, or null. */
  snippet(id: string, terms: readonly string[]): string | null {
    const record = this.texts.get(id);
    return record ? snippetOf(record.text, terms) : null;
  }

  private changed(): void {
    this.version += 1;
    this.listeners.notify();
  }

  private passes(page: PageRecord, { createdBy, editedWithin, inPage }: SearchOptions): boolean {
    if (createdBy != null && page.createdBy !== createdBy) return false;
    if (editedWithin != null && page.updatedAt < this.now() - editedWithin * DAY_MS) return false;
    if (inPage != null && !this.store.isDescendant(page.id, inPage)) return false;
    return true;
  }

  /** Brings the index in line with the live pages' titles, once per version of the workspace. */
  private applyTitles(): void {
    if (!this.ready) return;
    const version = this.store.getVersion();
    if (version === this.titlesAt) return;
    this.titlesAt = version;
    const live = new Set<string>();
    for (const page of this.store.allPages()) {
      live.add(page.id);
      if (this.titles.get(page.id) !== page.title) this.put(page, this.textOf(page.id));
    }
    for (const id of [...this.titles.keys()]) if (!live.has(id)) this.unindex(id);
  }

  private put(page: PageRecord, text: string): void {
    this.unindex(page.id);
    this.engine.add({ id: page.id, title: page.title, text });
    this.titles.set(page.id, page.title);
  }

  private unindex(id: string): void {
    if (!this.titles.has(id)) return;
    this.engine.discard(id);
    this.titles.delete(id);
  }

  private async drain(): Promise<void> {
    if (this.draining) return;
    this.draining = true;
    try {
      while (this.queue.length > 0) {
        await idle();
        const batch = this.queue.splice(0, BATCH);
        this.changed();
        for (const id of batch) {
          const page = this.store.getPage(id);
          if (!page) continue;
          try {
            const maps = page.kind === 'neuralMap' && this.loadMaps ? await this.loadMaps() : null;
            const text = await this.registry.with(`page:${id}`, (doc) => (maps ? maps.text(doc) : plainText(doc.getXmlFragment('content'))));
            this.setText(id, text);
          } catch {
            // A page that cannot be opened stays out of date until it is next opened.
          }
        }
      }
    } finally {
      this.draining = false;
    }
  }
}

function sortHits(hits: { page: PageRecord }[], sort: SearchSort): void {
  switch (sort) {
    case 'relevance':
      return;
    case 'edited_desc':
      hits.sort((a, b) => b.page.updatedAt - a.page.updatedAt);
      return;
    case 'edited_asc':
      hits.sort((a, b) => a.page.updatedAt - b.page.updatedAt);
      return;
    case 'created_desc':
      hits.sort((a, b) => b.page.createdAt - a.page.createdAt);
      return;
    default: {
      const never: never = sort;
      throw new Error(`Unknown sort ${String(never)}`);
    }
  }
}
