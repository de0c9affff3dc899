import { afterEach, describe, expect, it, vi } from 'vitest';
import * as Y from 'yjs';
import { DocRegistry } from '../core/storage';
import { WorkspaceStore } from '../core/workspace';
import { appendBlocks } from '../core/blocks';
import { memoryPersistence } from '../tests/helpers';
import { SearchIndex, TEXT_LIMIT } from './SearchIndex';
import { snippetOf } from './snippet';
import { highlightRuns, resultsHeader } from './dialogTexts';
import type { TextCache, TextRecord } from './StoredTexts';

/** A text cache in memory, which can be made to fail. */
function memoryTexts(initial: TextRecord[] = []) {
  const records = new Map(initial.map((record) => [record.id, record]));
  const cache: TextCache & { failing: boolean; records: typeof records } = {
    failing: false,
    records,
    readAll: async () => {
      if (cache.failing) throw new Error('no database');
      return [...records.values()];
    },
    put: async (record) => void records.set(record.id, record),
    delete: async (ids) => ids.forEach((id) => records.delete(id)),
    clear: async () => records.clear(),
  };
  return cache;
}

const indexes: SearchIndex[] = [];
afterEach(() => {
  indexes.splice(0).forEach((index) => index.dispose());
  vi.useRealTimers();
});

async function workspace(pages: Record<string, string>, texts = memoryTexts()) {
  const store = new WorkspaceStore(new Y.Doc());
  let clock = 1_000_000;
  store.now = () => clock;
  const ids: Record<string, string> = {};
  for (const [title, text] of Object.entries(pages)) {
    ids[title] = store.createPage({ title }).id;
    if (text) texts.records.set(ids[title]!, { id: ids[title]!, text, at: clock });
  }
  const registry = new DocRegistry(memoryPersistence());
  const index = new SearchIndex(store, registry, texts, () => clock);
  indexes.push(index);
  await index.load();
  const titles = (query: string, options = {}) => index.search(query, options).map((hit) => hit.page.title);
  return { store, registry, index, ids, texts, titles, tick: (ms: number) => (clock += ms) };
}

describe('searching', () => {
  it.each([
    ['a word prefix', 'meet', ['Meeting notes']],
    ['a small typo', 'meetng', ['Meeting notes']],
    ['words of one page only', 'budget review', ['Budget']],
    ['words no one page holds all of, through the fallback', 'budget garden', ['Budget', 'Garden']],
    ['regular-expression characters, taken literally', 'c++ (draft', ['C++ draft']],
  ])('finds %s', async (_name, query, expected) => {
    const { titles } = await workspace({
      'Meeting notes': 'agenda and minutes',
      Budget: 'quarterly review of spending',
      Garden: 'tomatoes',
      'C++ draft': 'templates',
    });
    expect(titles(query).sort()).toEqual(expected);
  });

  it('ranks a title match above the same match in a text', async () => {
    const { titles } = await workspace({ Plans: 'nothing here', Other: 'our plans for spring' });
    expect(titles('plans')).toEqual(['Plans', 'Other']);
  });

  it('follows renames and Trash at the next search, before the title delay ends', async () => {
    const { titles, store, ids } = await workspace({ Draft: '', Keep: '' });
    store.updatePage(ids.Draft!, { title: 'Final' });
    expect(titles('final')).toEqual(['Final']);
    store.deletePages([ids.Keep!]);
    expect(titles('keep')).toEqual([]);
  });

  it('filters by author, edit time and place, and sorts', async () => {
    const { index, store, ids, tick } = await workspace({ Parent: '', Child: 'notes', Old: 'notes' });
    store.movePage(ids.Child!, ids.Parent!);
    tick(3 * 86_400_000);
    store.touch(ids.Child!);
    const titles = (options: object) => index.search('notes', options).map((hit) => hit.page.title);
    expect(titles({ inPage: ids.Parent })).toEqual(['Child']);
    expect(titles({ editedWithin: 1 })).toEqual(['Child']);
    expect(titles({ createdBy: 'someone' })).toEqual([]);
    expect(titles({ sort: 'edited_asc' })).toEqual(['Old', 'Child']);
    // A page is not inside itself.
    expect(index.search('parent', { inPage: ids.Parent })).toEqual([]);
  });

  it('lists recent pages for an empty query, and cuts a pasted query instead of freezing', async () => {
    const { titles, index } = await workspace({ One: '', Two: '' });
    expect(titles('  ').sort()).toEqual(['One', 'Two']);
    expect(index.search('x'.repeat(50_000))).toEqual([]);
  });
});

describe('texts', () => {
  it('keeps at most the limit, stores it, and reads stored texts at the next start', async () => {
    const { index, ids, texts } = await workspace({ Long: '' });
    index.setText(ids.Long!, `kelp ${'a'.repeat(TEXT_LIMIT)}`);
    expect(index.textOf(ids.Long!)).toHaveLength(TEXT_LIMIT);
    expect(index.search('kelp', { sort: 'created_desc' }).map((hit) => hit.snippet?.startsWith('kelp'))).toEqual([true]);
    await Promise.resolve();
    expect(texts.records.get(ids.Long!)?.text).toHaveLength(TEXT_LIMIT);
    index.forget([ids.Long!]);
    await Promise.resolve();
    expect(texts.records.has(ids.Long!)).toBe(false);
  });

  it('loads after start-up without losing a text kept meanwhile, and tells the views', async () => {
    const store = new WorkspaceStore(new Y.Doc());
    const edited = store.createPage({ title: 'Edited' }).id;
    const stored = store.createPage({ title: 'Stored' }).id;
    const texts = memoryTexts([
      { id: edited, text: 'old words', at: 1 },
      { id: stored, text: 'kept words', at: 1 },
    ]);
    const index = new SearchIndex(store, new DocRegistry(memoryPersistence()), texts);
    indexes.push(index);
    index.setText(edited, 'new words');
    expect(index.search('words')).toEqual([]);
    const changes = vi.fn();
    index.subscribe(changes);
    await index.load();
    expect(changes).toHaveBeenCalledTimes(1);
    expect(index.textOf(edited)).toBe('new words');
    expect(index.search('old')).toEqual([]);
    expect(index.search('words').map((hit) => hit.page.title).sort()).toEqual(['Edited', 'Stored']);
  });

  it('indexes titles alone when the text database cannot be read', async () => {
    const texts = memoryTexts();
    texts.failing = true;
    const { titles } = await workspace({ Reachable: '' }, texts);
    expect(titles('reachable')).toEqual(['Reachable']);
  });

  it('back-fills pages without a current text from their documents', async () => {
    vi.useFakeTimers();
    const { index, registry, ids, titles } = await workspace({ Unread: '' });
    await registry.with(`page:${ids.Unread}`, (doc) => {
      appendBlocks(doc.getXmlFragment('content'), [{ type: 'paragraph', content: [{ type: 'text', text: 'seaweed' }] }]);
    });
    const changes = vi.fn();
    index.subscribe(changes);
    index.backfill();
    expect(index.pending()).toBe(1);
    await vi.advanceTimersByTimeAsync(100);
    expect(index.pending()).toBe(0);
    expect(titles('seaweed')).toEqual(['Unread']);
    // Queued, taken and read: a view showing the counter and the hits follows each step.
    expect(changes).toHaveBeenCalledTimes(3);
  });

  it('forgets every text and reads the pages again after the store was replaced', async () => {
    vi.useFakeTimers();
    const { index, ids, titles, texts } = await workspace({ Page: 'deleted words' });
    expect(titles('deleted')).toEqual(['Page']);
    await index.rebuild();
    expect(titles('deleted')).toEqual([]);
    expect(texts.records.has(ids.Page!)).toBe(false);
    expect(index.pending()).toBe(1);
  });
});

describe('snippets', () => {
  it.each([
    ['a term near the start keeps the start and cuts the end', `intro kelp ${'x'.repeat(200)}`, ['kelp'], `intro kelp ${'x'.repeat(105)}…`],
    ['a later term starts 50 characters before it', `${'a'.repeat(100)} kelp`, ['KELP'], `…${'a'.repeat(49)} kelp`],
    ['line breaks become dots and blanks collapse', 'one  \n  two\tthree kelp', ['kelp'], 'one · two three kelp'],
    ['a carriage return goes with its line feed, a lone tab becomes a space', 'one\r\ntwo\tthree  four kelp', ['kelp'], 'one · two three four kelp'],
    ['no term in the text gives none', 'nothing', ['kelp'], null],
    ['the earliest of several terms decides, whatever their order', 'stipe then kelp', ['kelp', 'stipe'], 'stipe then kelp'],
    ['pattern characters are taken literally', 'costs (a+b) and ab', ['a+b'], 'costs (a+b) and ab'],
  ])('%s', (_name, text, terms, expected) => {
    expect(snippetOf(text, terms)).toBe(expected);
  });

  it('gives each hit the excerpt of its own terms', async () => {
    const { index, store, ids, tick } = await workspace({ Late: `${'a'.repeat(100)} kelp`, Early: 'kelpie first' });
    // Whichever of the two comes first, the other's terms must not decide its excerpt.
    tick(1000);
    store.touch(ids.Early!);
    const snippets = Object.fromEntries(index.search('kelp', { sort: 'edited_desc' }).map((hit) => [hit.page.title, [hit.terms, hit.snippet]]));
    expect(snippets).toEqual({ Late: [['kelp'], `…${'a'.repeat(49)} kelp`], Early: [['kelpie'], 'kelpie first'] });
  });

  it('builds an excerpt again once its text or its terms changed since the last search', async () => {
    const { index, ids } = await workspace({ Page: 'kelp first' });
    const snippet = (query: string) => index.search(query)[0]?.snippet;
    expect(snippet('kelp')).toBe('kelp first');
    index.setText(ids.Page!, 'then kelp');
    expect(snippet('kelp')).toBe('then kelp');
    index.setText(ids.Page!, `kelp ${'x'.repeat(200)} stipe`);
    expect(snippet('kelp')).toBe(`kelp ${'x'.repeat(105)}…`);
    expect(snippet('stipe')).toBe(`…${'x'.repeat(49)} stipe`);
  });
});

describe('the search dialog’s texts', () => {
  it.each([
    [30, true, 0, false, '30+ results'],
    [1, true, 0, false, '1 result'],
    [0, true, 0, false, '0 results'],
    [5, false, 1, false, 'Recent · Indexing 1 page…'],
    [5, true, 12, false, '5 results · Indexing 12 pages…'],
    [5, true, 12, true, '5 results'],
  ])('%i hits, query %s, %i waiting, titles only %s: %s', (hits, hasQuery, pending, titleOnly, header) => {
    expect(resultsHeader(hits, hasQuery, pending, titleOnly)).toBe(header);
  });

  it('marks every occurrence of the terms, literally and in any case', () => {
    const marked = (text: string, terms: string[]) =>
      highlightRuns(text, terms).map((run) => (run.marked ? `[${run.text}]` : run.text)).join('');
    expect(marked('Kelp and kelpie', ['kelp'])).toBe('[Kelp] and [kelp]ie');
    expect(marked('C++ (draft)', ['c++', '(draft'])).toBe('[C++] [(draft])');
    expect(marked('plain', [])).toBe('plain');
  });
});
