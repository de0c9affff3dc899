import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import * as Y from 'yjs';
import { DocRegistry } from './DocRegistry';
import { LocalPersistence } from './LocalPersistence';
import { memoryPersistence } from '../../tests/helpers';
import { freshDbName, storedUpdates } from './testing';

beforeEach(() => {
  // IndexedDB keeps its own task scheduling; only the grace timer is faked.
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

function setup() {
  const dbName = freshDbName();
  const factory = new LocalPersistence(dbName);
  const open = vi.spyOn(factory, 'open');
  return { dbName, factory, open, registry: new DocRegistry(factory) };
}

describe('DocRegistry', () => {
  it('keeps a released document for the grace period, then reloads it from the log', async () => {
    const { registry, open } = setup();
    const first = registry.acquire('page:a');
    (await first.ready).getText('t').insert(0, 'hello');
    first.release();

    vi.advanceTimersByTime(29_999);
    const again = registry.acquire('page:a');
    expect(again.doc).toBe(first.doc);
    expect(open).toHaveBeenCalledTimes(1);
    again.release();

    vi.advanceTimersByTime(30_000);
    expect(registry.isOpen('page:a')).toBe(false);
    const reloaded = registry.acquire('page:a');
    expect(reloaded.doc).not.toBe(first.doc);
    expect((await reloaded.ready).getText('t').toString()).toBe('hello');
    expect(open).toHaveBeenCalledTimes(2);
  });

  it('lends a document without a handle only once its stored updates are in', async () => {
    const { registry } = setup();
    const handle = registry.acquire('page:a');
    expect(registry.loaded('page:a')).toBeNull();
    expect(registry.loaded('page:b')).toBeNull();
    await handle.ready;
    expect(registry.loaded('page:a')).toBe(handle.doc);
    handle.release();
    registry.close('page:a');
    expect(registry.loaded('page:a')).toBeNull();
  });

  it('counts each handle once, however often it is released', () => {
    const { registry } = setup();
    const a = registry.acquire('page:a');
    const b = registry.acquire('page:a');
    a.release();
    a.release();
    vi.advanceTimersByTime(60_000);
    expect(registry.isOpen('page:a')).toBe(true);
    b.release();
    registry.close('page:a');
    expect(registry.openNames()).toEqual([]);
  });

  it('holds the document for the whole of `with` and releases it when the work fails', async () => {
    const { registry } = setup();
    const seen = await registry.with('page:a', (doc) => {
      expect(registry.isOpen('page:a')).toBe(true);
      return doc.guid;
    });
    expect(seen).toBe('page:a');
    await expect(
      registry.with('page:a', async () => {
        await Promise.resolve();
        throw new Error('work failed');
      }),
    ).rejects.toThrow('work failed');
    vi.advanceTimersByTime(30_000);
    expect(registry.isOpen('page:a')).toBe(false);
  });

  it('calls the open hook on every open and its closer on close and purge', async () => {
    const { registry } = setup();
    const closer = vi.fn();
    const hook = vi.fn((): (() => void) => closer);
    registry.onOpen = hook;
    registry.acquire('page:a').release();
    expect(hook).toHaveBeenCalledWith('page:a', expect.any(Y.Doc));
    vi.advanceTimersByTime(30_000);
    expect(closer).toHaveBeenCalledTimes(1);

    registry.acquire('page:a');
    await registry.purge(['page:a']);
    expect(hook).toHaveBeenCalledTimes(2);
    expect(closer).toHaveBeenCalledTimes(2);
  });

  it('purges open and never-opened documents, and ignores handles left from before', async () => {
    const { registry, dbName } = setup();
    await registry.with('page:stored', (doc) => doc.getText('t').insert(0, 'x'));
    vi.advanceTimersByTime(30_000);
    const stale = registry.acquire('page:a');
    (await stale.ready).getText('t').insert(0, 'y');

    await registry.purge(['page:a', 'page:stored']);
    expect(registry.isOpen('page:a')).toBe(false);
    expect(stale.doc.isDestroyed).toBe(true);
    expect(await storedUpdates(dbName, 'page:a')).toEqual([]);
    expect(await storedUpdates(dbName, 'page:stored')).toEqual([]);

    registry.acquire('page:a');
    stale.release();
    vi.advanceTimersByTime(30_000);
    expect(registry.isOpen('page:a')).toBe(true);
  });

  it('lists every stored document once, also one whose first write is still gathering', async () => {
    const { registry } = setup();
    for (const name of ['workspace', 'page:a', 'synced:b', 'page:a']) {
      await registry.with(name, (doc) => doc.getMap('m').set('k', name));
    }
    expect((await registry.storedDocs()).sort()).toEqual(['page:a', 'synced:b', 'workspace']);
  });

  it('closes every open document before replacing the store', async () => {
    const { registry } = setup();
    const page = registry.acquire('page:a');
    (await page.ready).getText('t').insert(0, 'old');
    const backup = new Y.Doc();
    backup.getText('t').insert(0, 'restored');

    await registry.replaceAll([['page:b', Y.encodeStateAsUpdate(backup)]]);

    expect(page.doc.isDestroyed).toBe(true);
    expect(registry.openNames()).toEqual([]);
    expect(await registry.storedDocs()).toEqual(['page:b']);
    const restored = await registry.with('page:b', (doc) => doc.getText('t').toString());
    expect(restored).toBe('restored');
  });

  it('refuses to restore over a store that cannot replace itself, changing nothing', async () => {
    const registry = new DocRegistry(memoryPersistence());
    registry.acquire('workspace');
    await expect(registry.replaceAll([])).rejects.toThrow('This storage cannot be restored');
    expect(registry.openNames()).toEqual(['workspace']);
    expect(await registry.storedDocs()).toEqual(['workspace']);
  });
});
