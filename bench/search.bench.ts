import { afterAll, bench, describe } from 'vitest';
import MiniSearch from 'minisearch';
import * as Y from 'yjs';
import { getHeapStatistics, setFlagsFromString } from 'node:v8';
import { runInNewContext } from 'node:vm';
import { appendBlocks, plainText } from '../core/blocks';
import { DocRegistry } from '../core/storage';
import { WorkspaceStore } from '../core/workspace';
import { SearchIndex, highlightRuns, snippetOf, type TextCache, type TextRecord } from '../search';
import { diffLines } from '../history';
import { memoryPersistence } from '../tests/helpers';

// The search index against raw MiniSearch over the same corpus (load, memory, every keystroke of
// typed queries; short pages at two sizes, and long pages found by their titles), the back-fill against reading the same bodies directly, and the line diff at
// its largest table against a bare typed-array table of the same size. Figures only.
const WORDS = ('kelp forest holdfast stipe blade frond canopy urchin otter current tide reef shore bay ' +
  'meeting notes plan roadmap launch review budget design research summary draft weekly daily journal ' +
  'project task status owner deadline quarter team wiki guide onboarding process tools access answer').split(' ');
const QUERIES = ['kelp forest', 'meeting notes review', 'urchin otter', 'quarterly budget', 'onboarding guide', 'holdfst', 'reef shore tide'];
const figures: string[] = [];

interface Corpus {
  readonly name: string;
  readonly pages: readonly { title: string; text: string }[];
  readonly queries: readonly string[];
  /** What the keystroke ratio is held against. */
  readonly note: string;
}

function corpus(count: number): Corpus {
  let seed = 7;
  const next = () => (seed = (seed * 1103515245 + 12345) & 0x7fffffff) % WORDS.length;
  const pages = Array.from({ length: count }, (_, i) => ({
    title: `${WORDS[next()]} ${WORDS[next()]} ${i}`,
    text: Array.from({ length: 120 }, next).map((w) => WORDS[w]).join(' '),
  }));
  return { name: `${count} pages`, pages, queries: QUERIES, note: 'goal 1.2 or less' };
}

/**
 * Long pages found by words of their titles only: every snippet then looks through a whole
 * text of about 20,000 characters before it knows there is none.
 */
function longPages(count: number): Corpus {
  let seed = 11;
  const next = () => (seed = (seed * 1103515245 + 12345) & 0x7fffffff) % WORDS.length;
  const pages = Array.from({ length: count }, (_, i) => ({
    title: `${i % 2 === 0 ? 'Harvest' : 'Survey'} log ${i}`,
    text: Array.from({ length: 3000 }, next).map((w) => WORDS[w]).join(' '),
  }));
  return { name: `${count} long pages`, pages, queries: ['harvest log', 'survey log', 'harvest'], note: 'the worst case: every snippet reads a whole text' };
}

setFlagsFromString('--expose-gc');
const gc = runInNewContext('gc') as () => void;
const heap = () => {
  gc();
  gc();
  return getHeapStatistics().used_heap_size;
};

const memoryTexts = (records: TextRecord[]): TextCache => ({
  readAll: async () => records,
  put: async () => {},
  delete: async () => {},
  clear: async () => {},
});

async function indexOf(pages: Corpus['pages']) {
  const store = new WorkspaceStore(new Y.Doc());
  const ids = store.batch(() => pages.map((page) => store.createPage({ title: page.title }).id));
  const records = pages.map((page, i) => ({ id: ids[i]!, text: page.text, at: Date.now() }));
  const index = new SearchIndex(store, new DocRegistry(memoryPersistence()), memoryTexts(records));
  return { store, index, ids };
}

const raw = (pages: Corpus['pages'], ids: readonly string[]) => {
  const engine = new MiniSearch({ fields: ['title', 'text'], storeFields: [], searchOptions: { boost: { title: 4 }, prefix: true, fuzzy: 0.2, maxFuzzy: 2, combineWith: 'AND' } });
  engine.addAll(pages.map((page, i) => ({ id: ids[i], ...page })));
  return engine;
};

const percentile = (values: number[], p: number) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))]!;

/**
 * Times every keystroke of the typed queries for each contender, taking turns keystroke by
 * keystroke and rotating who goes first, so that warm-up, garbage collection and the load of
 * the machine fall on all of them alike. One untimed round warms the engines up first.
 */
function keystrokes(queries: readonly string[], contenders: readonly ((query: string) => unknown)[], rounds: number): number[][] {
  const times = contenders.map((): number[] => []);
  for (let round = -1; round < rounds; round++) {
    for (const query of queries) {
      for (let end = 1; end <= query.length; end++) {
        const typed = query.slice(0, end);
        for (let turn = 0; turn < contenders.length; turn++) {
          const which = (turn + end + round + contenders.length) % contenders.length;
          const t0 = performance.now();
          contenders[which]!(typed);
          const took = performance.now() - t0;
          if (round >= 0) times[which]!.push(took);
        }
      }
    }
  }
  return times;
}

const mean = (values: number[]) => values.reduce((sum, value) => sum + value, 0) / values.length;

async function measureSearch({ name, pages, queries, note }: Corpus, rounds: number): Promise<void> {
  const { index, ids } = await indexOf(pages);
  const before = heap();
  let t0 = performance.now();
  await index.load();
  const load = performance.now() - t0;
  const indexBytes = heap() - before;
  const rawBefore = heap();
  t0 = performance.now();
  const engine = raw(pages, ids);
  const rawLoad = performance.now() - t0;
  const rawBytes = heap() - rawBefore;
  // What the dialog takes from a keystroke: the hits with their snippets (every row shows one).
  const ours = (query: string) => {
    const hits = index.search(query, {}, 30);
    let chars = 0;
    for (const hit of hits) chars += hit.snippet?.length ?? 0;
    return chars;
  };
  const bare = (query: string) => {
    let results = engine.search(query);
    if (results.length === 0) results = engine.search(query, { combineWith: 'OR' });
    return results.slice(0, 30);
  };
  // The snippets alone, built afresh from the same hits outside the timing, for the breakdown.
  // The dialog's highlighting of the rows' titles and snippets is drawing work, outside the ratio.
  const snippetTimes: number[] = [];
  const markTimes: number[] = [];
  for (const query of queries) {
    for (let end = 1; end <= query.length; end++) {
      const hits = index.search(query.slice(0, end), {}, 30);
      const texts = hits.map((hit) => index.textOf(hit.page.id));
      let t1 = performance.now();
      hits.forEach((hit, i) => snippetOf(texts[i]!, hit.terms));
      snippetTimes.push(performance.now() - t1);
      t1 = performance.now();
      for (const hit of hits) {
        highlightRuns(hit.page.title, hit.terms);
        highlightRuns(hit.snippet ?? '', hit.terms);
      }
      markTimes.push(performance.now() - t1);
    }
  }
  const [oursTimes, bareTimes] = keystrokes(queries, [ours, bare], rounds);
  const p95 = percentile(oursTimes!, 0.95);
  const rawP95 = percentile(bareTimes!, 0.95);
  figures.push(
    `search, ${name}: load ${load.toFixed(0)} ms vs raw MiniSearch ${rawLoad.toFixed(0)} ms (${(load / rawLoad).toFixed(2)}×); ` +
      `memory ${(indexBytes / 1e6).toFixed(1)} MB vs ${(rawBytes / 1e6).toFixed(1)} MB (${(indexBytes / rawBytes).toFixed(2)}×, texts kept included)`,
    `search, ${name}: keystroke p95 ${p95.toFixed(2)} ms vs raw MiniSearch ${rawP95.toFixed(2)} ms, ${(p95 / rawP95).toFixed(2)}× (${note}); ` +
      `median ${percentile(oursTimes!, 0.5).toFixed(2)} vs ${percentile(bareTimes!, 0.5).toFixed(2)} ms, over ${oursTimes!.length} keystrokes each`,
    `search, ${name}: mean keystroke ${mean(oursTimes!).toFixed(2)} ms against the engine's ${mean(bareTimes!).toFixed(2)} ms (raw MiniSearch, with the fallback), ` +
      `a difference of ${(mean(oursTimes!) - mean(bareTimes!)).toFixed(2)} ms; building every hit's snippet afresh takes ${mean(snippetTimes).toFixed(2)} ms ` +
      `(the index reuses the last keystroke's where text and terms are the same); ` +
      `the dialog then highlights its rows in ${mean(markTimes).toFixed(2)} ms`,
  );
  index.dispose();
}

async function measureBackfill(count: number): Promise<void> {
  const store = new WorkspaceStore(new Y.Doc());
  const registry = new DocRegistry(memoryPersistence());
  const { pages } = corpus(count);
  const ids = store.batch(() => pages.map((page) => store.createPage({ title: page.title }).id));
  for (const [i, id] of ids.entries()) {
    await registry.with(`page:${id}`, (doc) => appendBlocks(doc.getXmlFragment('content'), [{ type: 'paragraph', content: [{ type: 'text', text: pages[i]!.text }] }]));
  }
  let t0 = performance.now();
  for (const id of ids) await registry.with(`page:${id}`, (doc) => plainText(doc.getXmlFragment('content')));
  const floor = performance.now() - t0;
  const index = new SearchIndex(store, registry, memoryTexts([]));
  await index.load();
  t0 = performance.now();
  index.backfill();
  while (index.pending() > 0 || index.textOf(ids.at(-1)!) === '') await new Promise((resolve) => setTimeout(resolve, 5));
  const total = performance.now() - t0;
  // Between batches of ten the back-fill waits for an idle moment: 30 ms here, where there are no
  // idle callbacks, which alone caps it at 333 pages a second.
  figures.push(
    `back-fill, ${count} pages: ${((count / total) * 1000).toFixed(0)} pages/s (the idle waits alone allow 333); ` +
      `reading the same bodies directly: ${((count / floor) * 1000).toFixed(0)} pages/s`,
  );
  index.dispose();
}

function measureDiff(): void {
  const lines = (n: number, salt: number) =>
    Array.from({ length: n }, (_, i) => ({ type: 'paragraph', text: i % 10 === salt ? `changed ${i}` : `line ${i}` }));
  const old = lines(2000, 3);
  const next = lines(2000, 7);
  const best = (work: () => void) => {
    let min = Infinity;
    for (let i = 0; i < 5; i++) {
      const t0 = performance.now();
      work();
      min = Math.min(min, performance.now() - t0);
    }
    return min;
  };
  const ours = best(() => diffLines(old, next));
  const floor = best(() => {
    // The bare table: integer ids per line, one pass over 2,000 × 2,000 cells.
    const key = new Map<string, number>();
    const a = Int32Array.from(old, (line) => key.get(line.text) ?? (key.set(line.text, key.size), key.size - 1));
    const b = Int32Array.from(next, (line) => key.get(line.text) ?? (key.set(line.text, key.size), key.size - 1));
    const width = b.length + 1;
    const table = new Uint32Array((a.length + 1) * width);
    for (let i = a.length - 1; i >= 0; i--) {
      for (let j = b.length - 1; j >= 0; j--) {
        table[i * width + j] = a[i] === b[j] ? table[(i + 1) * width + j + 1]! + 1 : Math.max(table[(i + 1) * width + j]!, table[i * width + j + 1]!);
      }
    }
  });
  figures.push(`diffLines, 2,000 × 2,000 lines: ${ours.toFixed(0)} ms vs a bare typed-array table ${floor.toFixed(0)} ms (${(ours / floor).toFixed(2)}×)`);
}

describe('search index, back-fill and line diff', () => {
  bench(
    'figures',
    async () => {
      figures.length = 0;
      await measureSearch(corpus(1_000), 8);
      await measureSearch(corpus(10_000), 6);
      await measureSearch(longPages(1_000), 8);
      await measureBackfill(1_000);
      measureDiff();
    },
    { iterations: 1, warmupIterations: 0, time: 0 },
  );
});

afterAll(() => {
  for (const line of figures) console.log(line);
});
