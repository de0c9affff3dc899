// A page that drives the real storage modules in the browser, for the crash test and the benchmark.
import * as Y from 'yjs';
import { appendBlocks, type Block } from '../../core/blocks';
import { DocRegistry, LocalPersistence } from '../../core/storage';
import { DOC_INDEX, UPDATES_STORE, openUpdateDatabase, requestResult } from '../../core/storage/idb';
import { WorkspaceStore } from '../../core/workspace';
import { seededRandom } from '../helpers';

/** Tells the test how many updates IndexedDB has acknowledged so far. */
declare function reportAcknowledged(count: number): Promise<void>;

function open(dbName: string) {
  return new DocRegistry(new LocalPersistence(dbName));
}


function body(pageIds: readonly string[], next: (n: number) => number): Block[] {
  return Array.from({ length: 20 }, (_, i) => ({
    type: i % 5 === 0 ? 'heading' : 'paragraph',
    ...(i % 5 === 0 ? { attrs: { level: 2 } } : {}),
    content: [
      { type: 'text', text: `Line ${i} of notes about the kelp harvest, `, marks: i % 3 ? [] : [{ type: 'bold' }] },
      { type: 'mention', attrs: { kind: 'page', id: pageIds[next(pageIds.length)], label: 'A page' } },
      { type: 'text', text: ' and what comes next.' },
    ],
  }));
}

const api = {
  /** Appends updates through the registry forever, reporting each acknowledged batch. */
  async writeUntilKilled(dbName: string): Promise<void> {
    const registry = open(dbName);
    const doc = await registry.acquire('page:crash').ready;
    const log = doc.getArray<number>('log');
    for (;;) {
      for (let i = 0; i < 10; i++) doc.transact(() => log.push([log.length]));
      const written = log.length;
      await registry.flushAll();
      // Not awaited: writing goes on while the test decides to kill the browser.
      void reportAcknowledged(written);
    }
  },

  /** The numbers the crash test's document holds after a reload. */
  async readLog(dbName: string): Promise<number[]> {
    const doc = await open(dbName).acquire('page:crash').ready;
    return doc.getArray<number>('log').toArray();
  },

  /** Writes a nested workspace with titles and links, and page bodies, through the real store. */
  async generate(dbName: string, pageCount: number, bodyCount: number): Promise<number> {
    const started = performance.now();
    const registry = open(dbName);
    const doc = await registry.acquire('workspace').ready;
    const store = new WorkspaceStore(doc);
    const next = seededRandom(7).below;
    const ids: string[] = [];
    // Batched only to generate quickly; how the workspace was written does not change what is stored.
    for (let batch = 0; batch < pageCount; batch += 500) {
      doc.transact(() => {
        for (let i = batch; i < Math.min(pageCount, batch + 500); i++) {
          const parentId = i < 50 ? null : ids[next(ids.length)]!;
          ids.push(store.createPage({ parentId, title: `Page ${i} on tides and kelp` }).id);
        }
      });
    }
    doc.transact(() => {
      for (const id of ids) store.setLinks(id, [ids[next(ids.length)]!, ids[next(ids.length)]!]);
    });
    for (const id of ids.slice(0, bodyCount)) {
      await registry.with(`page:${id}`, (doc) => appendBlocks(doc.getXmlFragment('content'), body(ids, next)));
    }
    await registry.flushAll();
    return performance.now() - started;
  },

  /** From nothing in memory to a ready store over the stored workspace document. */
  async openStore(dbName: string): Promise<{ ms: number; pages: number }> {
    const started = performance.now();
    const store = new WorkspaceStore(await open(dbName).acquire('workspace').ready);
    return { ms: performance.now() - started, pages: store.everyPage().length };
  },

  /** The raw I/O floor: reading the workspace document's records, applying nothing. */
  async readOnly(dbName: string): Promise<{ ms: number; records: number }> {
    const started = performance.now();
    const db = await openUpdateDatabase(dbName);
    const index = db.transaction(UPDATES_STORE).objectStore(UPDATES_STORE).index(DOC_INDEX);
    const records = await requestResult<{ update: Uint8Array }[]>(index.getAll('workspace'));
    const ms = performance.now() - started;
    db.close();
    return { ms, records: records.length };
  },

  /** The floor for the same bytes: reading the records and applying them, nothing else. */
  async applyOnly(dbName: string): Promise<{ ms: number; bytes: number }> {
    const started = performance.now();
    const db = await openUpdateDatabase(dbName);
    const index = db.transaction(UPDATES_STORE).objectStore(UPDATES_STORE).index(DOC_INDEX);
    const records = await requestResult<{ update: Uint8Array }[]>(index.getAll('workspace'));
    const doc = new Y.Doc();
    Y.transact(doc, () => records.forEach((record) => Y.applyUpdate(doc, record.update)));
    const ms = performance.now() - started;
    db.close();
    return { ms, bytes: records.reduce((sum, record) => sum + record.update.byteLength, 0) };
  },

  /** Microseconds per store operation at the stored size, and how often reads looked into the document. */
  async operations(dbName: string): Promise<Record<string, number>> {
    const registry = open(dbName);
    const store = new WorkspaceStore(await registry.acquire('workspace').ready);
    const ids = store.everyPage().map((page) => page.id);
    const next = seededRandom(11).below;
    const perOp = (n: number, run: (i: number) => void): number => {
      const started = performance.now();
      for (let i = 0; i < n; i++) run(i);
      return ((performance.now() - started) * 1000) / n;
    };
    const figures: Record<string, number> = {
      createPage: perOp(300, () => store.createPage({ parentId: ids[next(ids.length)]!, title: 'New page' })),
      updatePageTitle: perOp(1000, (i) => store.updatePage(ids[next(ids.length)]!, { title: `Renamed ${i}` })),
      movePage: perOp(300, () => store.movePage(ids[next(ids.length)]!, null, { beforeId: ids[next(50)]! })),
      children: perOp(10_000, () => store.children(ids[next(ids.length)]!)),
    };
    const get = Y.Map.prototype.get;
    let lookups = 0;
    Y.Map.prototype.get = function (this: Y.Map<unknown>, key: string) {
      lookups += 1;
      return get.call(this, key);
    };
    for (let i = 0; i < 1000; i++) {
      store.children(ids[next(ids.length)]!);
      store.getPage(ids[next(ids.length)]!);
      store.ancestors(ids[next(ids.length)]!);
    }
    store.allPages();
    store.trash();
    Y.Map.prototype.get = get;
    figures.documentLookupsDuringReads = lookups;
    await registry.flushAll();
    return figures;
  },
};

(window as unknown as { kelpStorage: typeof api }).kelpStorage = api;
document.documentElement.dataset.ready = 'true';
