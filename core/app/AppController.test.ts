import { afterEach, beforeEach, describe, expect, it, vi, type MockInstance } from 'vitest';
import * as Y from 'yjs';
import { LocalPersistence } from '../storage';
import { memoryPersistence, testServices } from '../../tests/helpers';
import { freshDbName } from '../storage/testing';
import { appendBlocks, fragmentToBlocks, plainText } from '../blocks';
import { DEFAULT_SETTINGS, type Settings } from '../settings';
import type { Services, ToastStore } from '../services';
import type { VersionHistory } from '../../history';
import { AppController, damageMessage } from './AppController';
import { welcomeBlocks } from './welcomeBlocks';
import { readMarker } from './workspaceMarker';
import { expectedStartPage, navigateFirst, rememberPlace, startHash } from './startPage';
import { watchVersions } from './versionWatcher';

let services: Services;
let toasts: ToastStore;
let saveVersion: MockInstance<VersionHistory['saveVersion']>;
let latestVersion: MockInstance<VersionHistory['latestVersion']>;
// Backups read the whole workspace; here only when the controller asks for them matters.
vi.mock('../../files', async (original) => ({
  ...(await original<typeof import('../../files')>()),
  scheduledBackup: vi.fn(async () => false),
}));
const scheduledBackup = vi.mocked((await import('../../files')).scheduledBackup);

beforeEach(() => {
  scheduledBackup.mockReset().mockResolvedValue(false);
  services = testServices();
  toasts = services.toasts;
  saveVersion = vi.spyOn(services.history, 'saveVersion').mockResolvedValue(null);
  latestVersion = vi.spyOn(services.history, 'latestVersion').mockResolvedValue(undefined);
});

afterEach(() => {
  vi.useRealTimers();
  for (const toast of toasts.get()) toasts.dismiss(toast.id);
});

async function openApp(): Promise<AppController> {
  return AppController.open(services, memoryPersistence());
}

describe('opening and seeding', () => {
  it('seeds the two welcome pages once, with "Getting started" the most recently edited', async () => {
    const dbName = freshDbName();
    const app = await AppController.open(services, new LocalPersistence(dbName));
    const pages = app.store.allPages();
    expect(pages.map((page) => [page.title, page.icon])).toEqual(
      expect.arrayContaining([
        ['Getting started', '👋'],
        ['A nested page', '📄'],
      ]),
    );
    expect(pages).toHaveLength(2);
    const [welcome] = app.store.recent(1);
    const nested = pages.find((page) => page.title === 'A nested page');
    expect(welcome?.title).toBe('Getting started');
    expect(nested?.parentId).toBe(welcome?.id);
    expect(welcome?.links).toEqual([nested?.id]);
    const body = await app.registry.with(`page:${welcome?.id}`, (doc) => fragmentToBlocks(doc.getXmlFragment('content')));
    expect(body).toEqual(welcomeBlocks(nested?.id ?? ''));
    expect(body).toHaveLength(8);
    // One transaction seeds the workspace.
    expect(app.store.getVersion()).toBe(1);
    await app.registry.flushAll();

    // Deleting both for good does not bring them back at the next launch.
    await app.purge(pages.map((page) => page.id));
    await app.registry.flushAll();
    const again = await AppController.open(services, new LocalPersistence(dbName));
    expect(again.store.everyPage()).toEqual([]);
    expect(again.store.seeded).toBe(true);
  });

  it('leaves a workspace that already has pages unseeded', async () => {
    const doc = new Y.Doc();
    const factory = memoryPersistence((name, target) => {
      if (name === 'workspace') Y.applyUpdate(target, Y.encodeStateAsUpdate(doc));
    });
    const { WorkspaceStore } = await import('../workspace');
    new WorkspaceStore(doc).createPage({ title: 'Mine' });
    const app = await AppController.open(services, factory);
    expect(app.store.allPages().map((page) => page.title)).toEqual(['Mine']);
    expect(app.store.seeded).toBe(false);
  });

  it('fails to open when the browser database cannot be opened', async () => {
    const broken = new LocalPersistence(freshDbName());
    vi.spyOn(indexedDB, 'open').mockImplementationOnce(() => {
      throw new DOMException('The user denied permission to access the database.', 'SecurityError');
    });
    await expect(AppController.open(services, broken)).rejects.toThrow('denied permission');
  });

  it.each([
    ['page:abc', 3, 0, 'Some saved changes in a page were damaged and skipped. Everything else loaded.'],
    ['workspace', 1, 0, 'Some saved changes in workspace were damaged and skipped. Everything else loaded.'],
    ['page:abc', 1, 121, 'Some saved changes in a page were damaged and skipped. 121 later changes that depend on them could not be loaded.'],
    ['page:abc', 2, 1, 'Some saved changes in a page were damaged and skipped. 1 later change that depends on them could not be loaded.'],
    ['workspace', 0, 4, 'Some saved changes in workspace are missing. 4 later changes that depend on them could not be loaded.'],
  ])('names damage in %s (%i skipped, %i held back)', (name, skipped, unloaded, message) => {
    expect(damageMessage(name, { skipped, unloaded, unreadable: false })).toBe(message);
  });

  it('says when nothing of a log could be read', () => {
    expect(damageMessage('page:abc', { skipped: 0, unloaded: 0, unreadable: true })).toBe('The saved changes in a page could not be read.');
  });
});

describe('the workspace marker', () => {
  function memoryStorage() {
    const items = new Map<string, string>();
    return { getItem: (key: string) => items.get(key) ?? null, setItem: (key: string, value: string) => void items.set(key, value) };
  }

  it('does not seed over a database that comes back empty, and starts fresh only when asked', async () => {
    const marker = memoryStorage();
    const first = await AppController.open(services, new LocalPersistence(freshDbName()), { cloud: null, marker });
    expect(first.unreadable).toBeNull();
    expect(readMarker(marker, 'local')).toMatchObject({ pages: 2 });
    first.createPage(null, 'Third');
    await first.flush();
    expect(readMarker(marker, 'local')).toMatchObject({ pages: 3 });

    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    try {
      // The same device, its database dropped by the browser.
      const emptied = await AppController.open(services, new LocalPersistence(freshDbName()), { cloud: null, marker });
      expect(emptied.unreadable).toMatchObject({ pages: 3 });
      expect(emptied.store.everyPage()).toEqual([]);
      expect(warn).toHaveBeenCalledTimes(1);
      await emptied.startFresh();
      expect(emptied.unreadable).toBeNull();
      expect(emptied.store.allPages().map((page) => page.title)).toContain('Getting started');
      expect(readMarker(marker, 'local')).toMatchObject({ pages: 2 });
    } finally {
      warn.mockRestore();
    }
  });

  it('seeds a first launch without a marker, and ignores a damaged marker', async () => {
    const marker = memoryStorage();
    marker.setItem('workspace-marker', '{"local":{"pages":"many"}}');
    const app = await AppController.open(services, new LocalPersistence(freshDbName()), { cloud: null, marker });
    expect(app.unreadable).toBeNull();
    expect(app.store.allPages()).toHaveLength(2);
  });
});

describe('page operations', () => {
  it('gives new pages the default font without touching them', async () => {
    const app = await openApp();
    services.settings.update({ defaultFont: 'serif' });
    const id = app.createPage(null, 'Notes');
    const page = app.store.getPage(id);
    expect(page?.font).toBe('serif');
    expect(page?.updatedAt).toBe(page?.createdAt);
  });

  it('counts one workspace change for a new page, and none for opening it', async () => {
    const app = await openApp();
    services.settings.update({ defaultFont: 'mono' });
    const before = app.store.getVersion();
    const id = app.createPage(null, 'Counted');
    expect(app.store.getVersion()).toBe(before + 1);
    const stop = app.watchPage(id, new Y.Doc());
    stop();
    expect(app.store.getVersion()).toBe(before + 1);
  });

  it('matches titles fuzzily and rebuilds the matcher only when the workspace changed', async () => {
    const app = await openApp();
    app.createPage(null, 'Quarterly planning');
    app.createPage(null, 'Recipes');
    expect(app.search('planing').map((page) => page.title)).toEqual(['Quarterly planning']);
    const matcher = app.fuse;
    app.search('recipe');
    expect(app.fuse).toBe(matcher);
    app.createPage(null, 'Plans for the garden');
    expect(app.search('plan').length).toBeGreaterThan(1);
    expect(app.fuse).not.toBe(matcher);
  });

  it('copies content without block ids and links the target', async () => {
    const app = await openApp();
    const [welcome] = app.store.recent(1);
    const target = app.createPage(null, 'Copy');
    await app.copyContent(welcome?.id ?? '', target);
    const copied = await app.registry.with(`page:${target}`, (doc) => fragmentToBlocks(doc.getXmlFragment('content')));
    expect(copied).toHaveLength(8);
    expect(app.store.getPage(target)?.links).toEqual(welcome?.links);
  });
});

describe('watchPage', () => {
  async function watched() {
    const app = await openApp();
    const id = app.createPage(null, 'Watched');
    const linked = app.createPage(null, 'Linked');
    const doc = new Y.Doc();
    vi.useFakeTimers({ now: 1_000_000 });
    app.store.now = () => Date.now();
    const stop = app.watchPage(id, doc);
    const edit = (origin: unknown = null) =>
      doc.transact(() => appendBlocks(doc.getXmlFragment('content'), [{ type: 'paragraph', content: [{ type: 'text', text: 'x' }] }]), origin);
    const link = () =>
      appendBlocks(doc.getXmlFragment('content'), [{ type: 'pageBlock', attrs: { pageId: linked, kind: 'link' } }]);
    return { app, id, linked, doc, stop, edit, link, page: () => app.store.getPage(id) };
  }

  it('runs a waiting derive step when the controller is flushed before closing', async () => {
    const { app, linked, link, page } = await watched();
    link();
    expect(app.watchers.waitingDerives).toBe(1);
    await app.flush();
    expect(page()?.links).toEqual([linked]);
    expect(app.watchers.waitingDerives).toBe(0);
  });

  it('derives links after 400 ms of quiet, restarting on every update', async () => {
    const { linked, link, edit, page } = await watched();
    link();
    vi.advanceTimersByTime(399);
    edit();
    vi.advanceTimersByTime(399);
    expect(page()?.links).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(page()?.links).toEqual([linked]);
  });

  it('reads an opened body after the quiet time too, or at once when the page closes first', async () => {
    const { app, id, linked, doc, stop, link, page } = await watched();
    stop();
    link();
    const again = app.watchPage(id, doc);
    expect(page()?.links).toEqual([]);
    vi.advanceTimersByTime(400);
    expect(page()?.links).toEqual([linked]);
    again();
    const other = app.createPage(null, 'Other');
    const body = new Y.Doc();
    appendBlocks(body.getXmlFragment('content'), [{ type: 'pageBlock', attrs: { pageId: linked, kind: 'link' } }]);
    app.watchPage(other, body)();
    expect(app.store.getPage(other)?.links).toEqual([linked]);
  });

  it('touches at once on the first edit, then at most every 2000 ms', async () => {
    const { edit, page } = await watched();
    const before = page()?.updatedAt;
    edit();
    const first = page()?.updatedAt;
    expect(first).toBe(1_000_000);
    expect(first).not.toBe(before);
    vi.advanceTimersByTime(1500);
    edit();
    expect(page()?.updatedAt).toBe(first);
    vi.advanceTimersByTime(600);
    edit();
    expect(page()?.updatedAt).toBe(1_002_100);
  });

  it('neither touches nor snapshots for repairs kept out of the history or remote updates', async () => {
    const { page, doc, stop } = await watched();
    const before = page()?.updatedAt;
    // What the editor binding writes for a ProseMirror transaction kept out of the history.
    doc.transact((transaction) => {
      transaction.meta.set('addToHistory', false);
      doc.getXmlFragment('content').insert(0, [new Y.XmlElement('paragraph')]);
    }, 'editor-binding');
    const remote = new Y.Doc();
    appendBlocks(remote.getXmlFragment('content'), [{ type: 'paragraph' }]);
    Y.applyUpdate(doc, Y.encodeStateAsUpdate(remote), 'remote');
    vi.advanceTimersByTime(700_000);
    stop();
    expect(page()?.updatedAt).toBe(before);
    expect(saveVersion.mock.calls.map((call) => call[3])).not.toContain('close');
    expect(saveVersion.mock.calls.map((call) => call[3])).not.toContain('edit');
  });

  it('runs a pending derive when stopped, and a later watcher replaces the earlier one', async () => {
    const { app, id, linked, doc, stop, link, page } = await watched();
    link();
    const second = app.watchPage(id, doc);
    expect(page()?.links).toEqual([linked]);
    expect(app.watchers.current(id)).toBe(second);
    stop();
    expect(app.watchers.current(id)).toBe(second);
    second();
    expect(app.watchers.current(id)).toBeUndefined();
  });
});

describe('watchVersions', () => {
  it('saves "first" for a page without versions, one "edit" ten minutes into a burst, and "close" after', async () => {
    const app = await openApp();
    const id = app.createPage(null, 'Versioned');
    const doc = new Y.Doc();
    vi.useFakeTimers();
    const stop = watchVersions({ store: app.store, history: services.history }, id, doc);
    await vi.advanceTimersByTimeAsync(0);
    expect(saveVersion.mock.calls.map((call) => call[3])).toEqual(['first']);
    for (let second = 0; second < 60; second += 5) {
      doc.getText('t').insert(0, 'x');
      vi.advanceTimersByTime(5000);
    }
    vi.advanceTimersByTime(600_000 - 60_000 - 1);
    expect(saveVersion.mock.calls.map((call) => call[3])).toEqual(['first']);
    vi.advanceTimersByTime(1);
    expect(saveVersion.mock.calls.map((call) => call[3])).toEqual(['first', 'edit']);
    doc.getText('t').insert(0, 'y');
    stop();
    expect(saveVersion.mock.calls.map((call) => call[3])).toEqual(['first', 'edit', 'close']);
  });

  it('takes "close" instead of "edit" when the page closes within ten minutes, and swallows failures', async () => {
    const app = await openApp();
    const id = app.createPage(null, 'Versioned');
    latestVersion.mockResolvedValueOnce({ id: 1, pageId: id, at: 0, title: '', reason: 'first', state: new Uint8Array(), chars: 0 });
    saveVersion.mockRejectedValue(new Error('disk full'));
    const doc = new Y.Doc();
    vi.useFakeTimers();
    const stop = watchVersions({ store: app.store, history: services.history }, id, doc);
    await vi.advanceTimersByTimeAsync(0);
    doc.getText('t').insert(0, 'x');
    vi.advanceTimersByTime(60_000);
    stop();
    vi.advanceTimersByTime(600_000);
    await vi.advanceTimersByTimeAsync(0);
    expect(saveVersion.mock.calls.map((call) => call[3])).toEqual(['close']);
  });
});

describe('restoring a version', () => {
  it('saves the current body first, then puts the version back; a failed save changes nothing', async () => {
    const app = await openApp();
    const id = app.createPage(null, 'Restored');
    const paragraph = (text: string) => ({ type: 'paragraph', content: [{ type: 'text', text }] });
    const old = new Y.Doc();
    appendBlocks(old.getXmlFragment('content'), [paragraph('before')]);
    const version = { id: 1, pageId: id, at: 0, title: 'Restored', reason: 'edit', state: Y.encodeStateAsUpdate(old), chars: 6 } as const;
    await app.registry.with(`page:${id}`, (doc) => appendBlocks(doc.getXmlFragment('content'), [paragraph('after')]));
    const body = () => app.registry.with(`page:${id}`, (doc) => plainText(doc.getXmlFragment('content')));

    saveVersion.mockRejectedValueOnce(new Error('disk full'));
    await expect(app.restoreVersion(id, version)).rejects.toThrow('disk full');
    expect(await body()).toBe('after');

    await app.restoreVersion(id, version);
    expect(saveVersion.mock.calls.map((call) => call[3])).toEqual(['restore', 'restore']);
    expect(await body()).toBe('before');
    expect(app.index.textOf(id)).toBe('before');
  });
});

describe('startBackground', () => {
  it('loads the index after the first page, back-fills after 1500 ms and checks backups after 20 s, then hourly, reporting both outcomes', async () => {
    const app = await openApp();
    const load = vi.spyOn(app.index, 'load');
    const backfill = vi.spyOn(app.index, 'backfill');
    const backup = scheduledBackup;
    const log = vi.spyOn(console, 'info').mockImplementation(() => {});
    backup.mockResolvedValueOnce(true).mockRejectedValueOnce(new Error('quota'));
    vi.useFakeTimers();
    const stop = app.startBackground();
    expect(load).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(400);
    expect(load).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1099);
    expect(backfill).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(backfill).toHaveBeenCalledTimes(1);
    expect(load).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(18_500);
    expect(backup).toHaveBeenCalledTimes(1);
    expect(log).toHaveBeenCalledWith('[backup] scheduled backup saved');
    await vi.advanceTimersByTimeAsync(3_600_000);
    expect(backup).toHaveBeenCalledTimes(2);
    expect(toasts.get().map((toast) => toast.message)).toEqual(["Couldn't save the scheduled backup. Check Settings › Data."]);
    stop();
    await vi.advanceTimersByTimeAsync(3_600_000);
    expect(backup).toHaveBeenCalledTimes(2);
    log.mockRestore();
  });
});

describe('reminders', () => {
  it('fires each due reminder once with its toast, skipping pages in Trash', async () => {
    const app = await openApp();
    const id = app.createPage(null, 'Dentist');
    const trashed = app.createPage(null, 'Old');
    const due = Date.now();
    app.store.syncReminders(id, [{ id: 'm1', at: due, label: 'Remind: Today 9:00' }]);
    app.store.syncReminders(trashed, [{ id: 'm2', at: due, label: 'Gone' }]);
    app.trashPages([trashed]);
    vi.useFakeTimers();
    const stop = app.startReminders();
    expect(toasts.get().map((toast) => toast.message)).toEqual(['⏰ Today 9:00 · Dentist']);
    vi.advanceTimersByTime(30_000);
    stop();
    expect(toasts.get()).toEqual([]);
    expect(app.store.inboxItems()).toHaveLength(1);
    expect(app.reminderTimer).toBeNull();
  });
});

describe('start page', () => {
  async function storeWith() {
    const app = await openApp();
    const [welcome] = app.store.recent(1);
    const other = app.createPage(null, 'Other');
    app.store.updatePage(other, { updatedAt: 0 }, { touch: false });
    return { app, welcome: welcome?.id ?? '', other };
  }
  const prefs = (patch: Partial<Settings>): Settings => ({ ...DEFAULT_SETTINGS, ...patch });

  it('follows the start-up setting with its fallbacks', async () => {
    const { app, welcome, other } = await storeWith();
    const { store } = app;
    expect(startHash(prefs({ startup: 'home', lastPage: other }), store)).toBe('#/home');
    expect(startHash(prefs({ startup: 'last', lastPage: other }), store)).toBe(`#/page/${other}`);
    expect(startHash(prefs({ startup: 'last', lastPage: 'gone' }), store)).toBe(`#/page/${welcome}`);
    expect(startHash(prefs({ startup: 'page', startupPage: other }), store)).toBe(`#/page/${other}`);
    app.trashPages([other]);
    expect(startHash(prefs({ startup: 'page', startupPage: other }), store)).toBe(`#/page/${welcome}`);
    await app.purge(store.everyPage().map((page) => page.id));
    expect(startHash(prefs({ startup: 'last' }), store)).toBe('#/home');
  });

  it.each([
    ['the page the address names', '#/page/given/block1', { startup: 'home' }, 'given'],
    ['none for another address', '#/inbox', { lastPage: 'last' }, null],
    ['the last page', '', { lastPage: 'last' }, 'last'],
    ['the chosen page', '#', { startup: 'page', startupPage: 'chosen', lastPage: 'last' }, 'chosen'],
    ['none for home', '', { startup: 'home', lastPage: 'last' }, null],
  ] as const)('expects as the start page %s', (_name, hash, patch, expected) => {
    expect(expectedStartPage(hash, prefs(patch))).toBe(expected);
  });

  it('reads the expected start page’s body beside the workspace without holding on to it', async () => {
    const dbName = freshDbName();
    const first = await AppController.open(services, new LocalPersistence(dbName));
    const id = first.createPage(null, 'Start');
    await first.registry.with(`page:${id}`, (doc) => appendBlocks(doc.getXmlFragment('content'), [{ type: 'paragraph', content: [{ type: 'text', text: 'body' }] }]));
    await first.flush();
    const app = await AppController.open(services, new LocalPersistence(dbName), { cloud: null, startPage: id });
    const name = `page:${id}`;
    expect(app.registry.isOpen(name)).toBe(true);
    const handle = app.registry.acquire(name);
    expect(plainText((await handle.ready).getXmlFragment('content'))).toBe('body');
    handle.release();
    // No handle is left out: the body goes when nothing shows it.
    app.registry.close(name);
    expect(app.registry.isOpen(name)).toBe(false);
  });

  it('remembers the last page, and the last map for map pages, only when they change', async () => {
    const { app, other } = await storeWith();
    const map = app.store.createPage({ title: 'Map', kind: 'neuralMap' }).id;
    const route = (id: string) => ({ name: 'page', id, block: null }) as const;
    expect(rememberPlace(route(other), prefs({}), app.store)).toEqual({ lastPage: other });
    expect(rememberPlace(route(other), prefs({ lastPage: other }), app.store)).toBeNull();
    expect(rememberPlace(route(map), prefs({ lastPage: other }), app.store)).toEqual({ lastPage: map, lastMap: map });
    expect(rememberPlace({ name: 'home' }, prefs({}), app.store)).toBeNull();
  });

  it.each([
    ['keeps an address given at launch', '#/page/given', false, null, '#/page/given'],
    ['goes to the start page', '', false, null, '#/page/start'],
    ['treats a bare "#" as empty', '#', false, null, '#/page/start'],
    ['opens the launch map under the intro', '', true, 'map1', '#/page/map1'],
    ['falls back to the start page when there is no map', '', true, null, '#/page/start'],
  ])('%s', async (_name, hash, introPlays, map, expected) => {
    const location = { hash };
    await navigateFirst({ location, introPlays, target: '#/page/start', launchMap: async () => map });
    expect(location.hash).toBe(expected);
  });

  it('lets a route chosen while the launch map is looked up win', async () => {
    const location = { hash: '' };
    await navigateFirst({
      location,
      introPlays: true,
      target: '#/home',
      launchMap: async () => {
        location.hash = '#/inbox';
        return 'map1';
      },
    });
    expect(location.hash).toBe('#/inbox');
  });
});
