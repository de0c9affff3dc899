import { afterEach, describe, expect, it, vi } from 'vitest';
import * as Y from 'yjs';
import { BATCH_MS, LocalPersistence } from './LocalPersistence';
import type { Persistence } from './persistence';
import { appendRaw, freshDbName, storedUpdates } from './testing';
import { seededRandom } from '../../tests/helpers';

afterEach(() => {
  vi.restoreAllMocks();
});

/** Opens a document over a fresh factory and waits for its log. */
async function load(dbName: string, name: string, onDamage = vi.fn()) {
  const factory = new LocalPersistence(dbName, onDamage);
  const doc = new Y.Doc({ guid: name });
  const persistence = factory.open(name, doc);
  await persistence.whenSynced;
  return { factory, doc, persistence, onDamage };
}

/**
 * Makes `n` separate updates, letting the database catch up now and then as typing would. With
 * a persistence, each is flushed as it is made, so each becomes a record of its own.
 */
async function edit(doc: Y.Doc, n: number, flushEach?: Persistence): Promise<void> {
  const text = doc.getText('t');
  for (let i = 0; i < n; i++) {
    doc.transact(() => {
      text.insert(text.length, String(i % 10));
      doc.getMap('m').set(`k${i % 7}`, i);
    });
    if (flushEach) await flushEach.flush();
    else if (i % 37 === 36) await new Promise((resolve) => setImmediate(resolve));
  }
}


describe('LocalPersistence', () => {
  it.each([1, 300, 301, 1000])('reloads the same state after %i separately written updates with at most 300 records', async (n) => {
    const dbName = freshDbName();
    const first = await load(dbName, 'page:a');
    await edit(first.doc, n, first.persistence);
    await first.persistence.flush();

    const records = await storedUpdates(dbName, 'page:a');
    expect(records.length).toBeLessThanOrEqual(300);
    if (n <= 300) expect(records).toHaveLength(n);

    const second = await load(dbName, 'page:a');
    expect(second.doc.getText('t').toString()).toBe(first.doc.getText('t').toString());
    expect(second.doc.getMap('m').toJSON()).toEqual(first.doc.getMap('m').toJSON());
    await second.persistence.flush();
    // Loading writes nothing back.
    expect(await storedUpdates(dbName, 'page:a')).toHaveLength(records.length);
  });

  it('writes updates that come faster than the database commits as a few merged records, without a flush', async () => {
    const dbName = freshDbName();
    const first = await load(dbName, 'page:a');
    const add = vi.spyOn(IDBObjectStore.prototype, 'add');
    await edit(first.doc, 3000);
    const text = first.doc.getText('t').toString();
    await new Promise((resolve) => setTimeout(resolve, BATCH_MS * 4));

    expect(add.mock.calls.length).toBeGreaterThan(0);
    expect(add.mock.calls.length).toBeLessThan(100);
    const second = await load(dbName, 'page:a');
    expect(second.doc.getText('t').toString()).toBe(text);
  });

  it('skips damaged records, reports them once and compacts them away', async () => {
    const dbName = freshDbName();
    const first = await load(dbName, 'page:a');
    await edit(first.doc, 5);
    await first.persistence.flush();
    const [good] = (await storedUpdates(dbName, 'page:a')) as Uint8Array[];
    await appendRaw(dbName, 'page:a', [new Uint8Array(0), good!.slice(0, 3), 'not bytes']);
    await edit(first.doc, 1);
    await first.persistence.flush();
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});

    const second = await load(dbName, 'page:a');

    expect(second.doc.getText('t').toString()).toBe(first.doc.getText('t').toString());
    expect(second.onDamage).toHaveBeenCalledTimes(1);
    expect(second.onDamage).toHaveBeenCalledWith('page:a', 3);
    expect(warn).toHaveBeenCalledWith('[storage] skipped 3 damaged update(s) in "page:a"');
    expect(await storedUpdates(dbName, 'page:a')).toHaveLength(1);
  });

  it('never throws while loading randomly corrupted logs, and leaves a clean log behind', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    for (let seed = 1; seed <= 40; seed++) {
      const next = seededRandom(seed).next;
      const dbName = freshDbName();
      const first = await load(dbName, 'workspace');
      await edit(first.doc, 3 + Math.floor(next() * 6));
      await first.persistence.flush();
      const valid = (await storedUpdates(dbName, 'workspace')) as Uint8Array[];
      const damage = Array.from({ length: 1 + Math.floor(next() * 4) }, () => {
        const source = valid[Math.floor(next() * valid.length)]!;
        switch (Math.floor(next() * 4)) {
          case 0:
            return source.slice(0, Math.floor(next() * source.length));
          case 1: {
            const flipped = source.slice();
            flipped[Math.floor(next() * flipped.length)] = Math.floor(next() * 256);
            return flipped;
          }
          case 2:
            return Uint8Array.from({ length: Math.floor(next() * 40) }, () => Math.floor(next() * 256));
          default:
            return new Uint8Array(0);
        }
      });
      await appendRaw(dbName, 'workspace', damage);

      const second = await load(dbName, 'workspace');
      const reported = second.onDamage.mock.calls.reduce((sum, [, count]) => sum + (count as number), 0);
      expect(reported, `seed ${seed}`).toBeLessThanOrEqual(damage.length);
      if (reported > 0) expect(await storedUpdates(dbName, 'workspace'), `seed ${seed}`).toHaveLength(1);

      const third = await load(dbName, 'workspace');
      expect(third.onDamage, `seed ${seed}`).not.toHaveBeenCalled();
      expect(third.doc.getText('t').toString(), `seed ${seed}`).toBe(second.doc.getText('t').toString());
    }
  });

  it('stores an update whose own write failed before the document goes away', async () => {
    const dbName = freshDbName();
    const first = await load(dbName, 'page:a');
    await edit(first.doc, 2);
    await first.persistence.flush();
    vi.spyOn(IDBObjectStore.prototype, 'add').mockImplementationOnce(() => {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    });
    first.doc.getText('t').insert(0, 'lost?');
    await first.persistence.destroy();

    const second = await load(dbName, 'page:a');
    expect(second.doc.getText('t').toString()).toBe('lost?01');
  });

  it('reopens a document only after its previous instance has stored its last update', async () => {
    const dbName = freshDbName();
    const factory = new LocalPersistence(dbName);
    const doc = new Y.Doc({ guid: 'page:a' });
    const persistence = factory.open('page:a', doc);
    await persistence.whenSynced;
    vi.spyOn(IDBObjectStore.prototype, 'add').mockImplementationOnce(() => {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    });
    doc.getText('t').insert(0, 'typed just before closing');
    void persistence.destroy();

    const again = new Y.Doc({ guid: 'page:a' });
    await factory.open('page:a', again).whenSynced;
    expect(again.getText('t').toString()).toBe('typed just before closing');
  });

  it('lists, clears and replaces the documents of the whole store', async () => {
    const dbName = freshDbName();
    const factory = new LocalPersistence(dbName);
    for (const name of ['workspace', 'page:b', 'synced:c', 'page:b']) {
      const doc = new Y.Doc({ guid: name });
      const persistence = factory.open(name, doc);
      await persistence.whenSynced;
      await edit(doc, 2);
      await persistence.destroy();
    }
    expect((await factory.list()).sort()).toEqual(['page:b', 'synced:c', 'workspace']);

    await factory.clear(['page:b', 'page:never-opened']);
    expect((await factory.list()).sort()).toEqual(['synced:c', 'workspace']);

    const restored = new Y.Doc();
    restored.getText('t').insert(0, 'restored');
    await factory.replaceAll([['page:z', Y.encodeStateAsUpdate(restored)]]);
    expect(await factory.list()).toEqual(['page:z']);
    const { doc } = await load(dbName, 'page:z');
    expect(doc.getText('t').toString()).toBe('restored');
  });

  it('fails the load when the database cannot be opened', async () => {
    vi.spyOn(indexedDB, 'open').mockImplementationOnce(() => {
      throw new DOMException('blocked', 'SecurityError');
    });
    const factory = new LocalPersistence(freshDbName());
    await expect(factory.open('workspace', new Y.Doc()).whenSynced).rejects.toThrow('blocked');
  });
});
