import { afterEach, describe, expect, it, vi } from 'vitest';
import * as Y from 'yjs';
import { LocalPersistence } from './LocalPersistence';
import { startEarlyRead } from './earlyRead';
import type { LoadDamage, Persistence } from './persistence';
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
    await new Promise((resolve) => setTimeout(resolve, 200));

    expect(add.mock.calls.length).toBeGreaterThan(0);
    expect(add.mock.calls.length).toBeLessThan(100);
    const second = await load(dbName, 'page:a');
    expect(second.doc.getText('t').toString()).toBe(text);
  });

  it('skips damaged records, reports them once and keeps them beside the compacted state', async () => {
    const dbName = freshDbName();
    const first = await load(dbName, 'page:a');
    await edit(first.doc, 5);
    await first.persistence.flush();
    const [good] = (await storedUpdates(dbName, 'page:a')) as Uint8Array[];
    const damage = [new Uint8Array(0), good!.slice(0, 3), 'not bytes'];
    await appendRaw(dbName, 'page:a', damage);
    await edit(first.doc, 1);
    await first.persistence.flush();
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});

    const second = await load(dbName, 'page:a');
    expect(second.doc.getText('t').toString()).toBe(first.doc.getText('t').toString());
    expect(second.onDamage).toHaveBeenCalledTimes(1);
    expect(second.onDamage).toHaveBeenCalledWith('page:a', { skipped: 3, unloaded: 0, unreadable: false });
    expect(warn).toHaveBeenCalledWith('[storage] skipped 3 damaged update(s) in "page:a"');

    // Past the threshold the log is compacted, and the damaged records stay.
    await edit(second.doc, 301, second.persistence);
    const stored = await storedUpdates(dbName, 'page:a');
    expect(stored.length).toBeLessThan(300);
    expect(stored.slice(0, 3)).toEqual(damage);
    const third = await load(dbName, 'page:a');
    expect(third.doc.getText('t').toString()).toBe(second.doc.getText('t').toString());
    expect(third.onDamage).toHaveBeenCalledWith('page:a', { skipped: 3, unloaded: 0, unreadable: false });
  });

  it('says how many later changes a damaged update holds back, and keeps them all through compaction for a repair', async () => {
    const source = new Y.Doc();
    const updates: Uint8Array[] = [];
    source.on('update', (update: Uint8Array) => updates.push(update));
    for (const char of 'abcdefghij') source.getText('t').insert(source.getText('t').length, char);
    const dbName = freshDbName();
    const flipped = updates[2]!.slice();
    flipped[flipped.length - 2] = 0xff;
    await appendRaw(dbName, 'page:a', [updates[0], updates[1], flipped, ...updates.slice(3)]);
    vi.spyOn(console, 'warn').mockImplementation(() => {});

    const first = await load(dbName, 'page:a');
    expect(first.doc.getText('t').toString()).toBe('ab');
    expect(first.onDamage).toHaveBeenCalledWith('page:a', { skipped: 1, unloaded: 7, unreadable: false });
    await edit(first.doc, 301, first.persistence);
    await first.persistence.destroy();

    const second = await load(dbName, 'page:a');
    expect(second.onDamage).toHaveBeenCalledWith('page:a', { skipped: 1, unloaded: 7, unreadable: false });
    expect(await storedUpdates(dbName, 'page:a')).toContainEqual(flipped);
    // A repair that brings back the damaged update finds everything after it still there.
    await appendRaw(dbName, 'page:a', [updates[2]]);
    const repaired = await load(dbName, 'page:a');
    // The digits typed meanwhile merge in around the letters, as concurrent edits do.
    expect(repaired.doc.getText('t').toString().replace(/\d/g, '')).toBe('abcdefghij');
    expect(repaired.onDamage).toHaveBeenCalledWith('page:a', { skipped: 1, unloaded: 0, unreadable: false });
  });

  it.each([
    ['fails', (request: IDBRequest) => void setTimeout(() => request.onerror?.(new Event('error')), 0)],
    ['never answers', () => {}],
  ])('loads what can be read when the read of one large record %s, and keeps that record', async (_, answer) => {
    const source = new Y.Doc();
    const updates: Uint8Array[] = [];
    source.on('update', (update: Uint8Array) => updates.push(update));
    for (const char of 'abcde') source.getText('t').insert(source.getText('t').length, char);
    // From another writer, so it builds on nothing above.
    const other = new Y.Doc();
    other.getText('u').insert(0, 'separate');
    updates.push(Y.encodeStateAsUpdate(other));
    const dbName = freshDbName();
    await appendRaw(dbName, 'page:a', updates);
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const broken = (): IDBRequest => {
      const request = {} as IDBRequest;
      answer(request);
      return request;
    };
    vi.spyOn(IDBIndex.prototype, 'getAll').mockImplementationOnce(broken);
    const get = IDBObjectStore.prototype.get;
    // Keys count from 1 in a fresh database: the fourth record is the damaged one.
    vi.spyOn(IDBObjectStore.prototype, 'get').mockImplementation(function (this: IDBObjectStore, key) {
      return key === 4 ? broken() : get.call(this, key);
    });

    const onDamage = vi.fn();
    const factory = new LocalPersistence(dbName, onDamage, 20);
    const doc = new Y.Doc();
    const persistence = factory.open('page:a', doc);
    await persistence.whenSynced;
    expect(doc.getText('t').toString()).toBe('abc');
    expect(doc.getText('u').toString()).toBe('separate');
    expect(onDamage).toHaveBeenCalledWith('page:a', { skipped: 1, unloaded: 1, unreadable: false });
    // Writing still works, and the unread record is left alone.
    doc.getText('u').insert(0, 'more ');
    await persistence.flush();
    vi.restoreAllMocks();
    expect(await storedUpdates(dbName, 'page:a')).toHaveLength(updates.length + 1);
  });

  it('opens a document whose log cannot be listed at all, says so, and never compacts what it could not see', async () => {
    const dbName = freshDbName();
    const first = await load(dbName, 'page:a');
    await edit(first.doc, 3, first.persistence);
    await first.persistence.destroy();
    vi.spyOn(IDBIndex.prototype, 'getAllKeys').mockImplementation(() => ({}) as IDBRequest);

    const onDamage = vi.fn();
    const doc = new Y.Doc();
    const persistence = new LocalPersistence(dbName, onDamage, 20).open('page:a', doc);
    await persistence.whenSynced;
    expect(onDamage).toHaveBeenCalledWith('page:a', { skipped: 0, unloaded: 0, unreadable: true });
    await edit(doc, 301, persistence);
    vi.restoreAllMocks();
    expect(await storedUpdates(dbName, 'page:a')).toHaveLength(3 + 301);
  });

  it('never throws while loading randomly corrupted logs, and reports the same damage again on the next load', async () => {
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
      const reported = second.onDamage.mock.calls.reduce((sum, [, damage]) => sum + (damage as LoadDamage).skipped, 0);
      expect(reported, `seed ${seed}`).toBeLessThanOrEqual(damage.length);
      expect(await storedUpdates(dbName, 'workspace'), `seed ${seed}`).toHaveLength(valid.length + damage.length);

      const third = await load(dbName, 'workspace');
      expect(third.onDamage.mock.calls, `seed ${seed}`).toEqual(second.onDamage.mock.calls);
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

  it('loads from the read made at launch once, later opens and other databases reading anew', async () => {
    const dbName = freshDbName();
    const first = await load(dbName, 'workspace');
    first.doc.getText('t').insert(0, 'stored');
    await first.persistence.destroy();
    const early = startEarlyRead(dbName, ['workspace'])!;
    await early.logs.get('workspace');
    // Written after the launch's read: only a read made after it can see this.
    const later = new Y.Doc();
    later.getText('t').insert(0, 'later ');
    await appendRaw(dbName, 'workspace', [Y.encodeStateAsUpdate(later)]);
    const open = vi.spyOn(indexedDB, 'open');

    const factory = new LocalPersistence(dbName, undefined, undefined, early);
    const launched = new Y.Doc({ guid: 'workspace' });
    const persistence = factory.open('workspace', launched);
    await persistence.whenSynced;
    expect(launched.getText('t').toString()).toBe('stored');
    expect(open).not.toHaveBeenCalled();
    await persistence.destroy();
    const again = new Y.Doc({ guid: 'workspace' });
    await factory.open('workspace', again).whenSynced;
    expect(again.getText('t').toString()).toContain('later');

    const other = new LocalPersistence(freshDbName(), undefined, undefined, early);
    const empty = new Y.Doc({ guid: 'workspace' });
    await other.open('workspace', empty).whenSynced;
    expect(empty.getText('t').toString()).toBe('');
  });

  it.each([false, true])('fails the load when the database cannot be opened (read at launch: %s)', async (atLaunch) => {
    vi.spyOn(indexedDB, 'open').mockImplementationOnce(() => {
      throw new DOMException('blocked', 'SecurityError');
    });
    const dbName = freshDbName();
    const factory = new LocalPersistence(dbName, undefined, undefined, atLaunch ? startEarlyRead(dbName, ['workspace']) : null);
    await expect(factory.open('workspace', new Y.Doc()).whenSynced).rejects.toThrow('blocked');
  });
});
