import { describe, expect, it, vi } from 'vitest';
import * as Y from 'yjs';
import { WorkspaceStore } from './WorkspaceStore';
import type { PageRecord } from './pageRecord';
import { seededRandom } from '../../tests/helpers';

function makeStore(doc = new Y.Doc()) {
  const store = new WorkspaceStore(doc);
  let clock = 1_000;
  store.now = () => clock;
  return { doc, store, setClock: (at: number) => (clock = at) };
}

const ids = (pages: readonly PageRecord[]) => pages.map((page) => page.id);
const orders = (pages: readonly PageRecord[]) => pages.map((page) => page.order);

/** Exchanges every update between two documents. */
function sync(a: Y.Doc, b: Y.Doc): void {
  Y.applyUpdate(b, Y.encodeStateAsUpdate(a, Y.encodeStateVector(b)));
  Y.applyUpdate(a, Y.encodeStateAsUpdate(b, Y.encodeStateVector(a)));
}

describe('WorkspaceStore pages', () => {
  it('appends siblings with fresh order keys and inserts between them', () => {
    const { store } = makeStore();
    const parent = store.createPage({ title: 'Parent' });
    const [a, b, c] = [1, 2, 3].map(() => store.createPage({ parentId: parent.id }));
    expect(orders(store.children(parent.id))).toEqual(['a0', 'a1', 'a2']);
    const between = store.createPage({ parentId: parent.id, afterId: a!.id });
    expect(between.order).toBe('a0V');
    expect(ids(store.children(parent.id))).toEqual([a!.id, between.id, b!.id, c!.id]);
    // A neighbour that is not in the list appends instead of colliding with "a0".
    expect(store.createPage({ parentId: parent.id, beforeId: 'gone' }).order).toBe('a3');
  });

  it('creates the entry with its bookkeeping and only the given extras', () => {
    const { store } = makeStore();
    store.actor = 'ann';
    const row = store.createPage({ rowOf: 'db1', parentId: 'host', props: { p1: 'x', p2: undefined } });
    expect(row).toMatchObject({
      parentId: 'host',
      order: 'a0',
      createdAt: 1_000,
      updatedAt: 1_000,
      createdBy: 'ann',
      editedBy: 'ann',
      rowOf: 'db1',
      templateOf: null,
      kind: null,
      props: { p1: 'x' },
    });
    expect(row.id).toMatch(/^[A-Za-z0-9_-]{12}$/);
    expect(store.rows('db1')).toEqual([row]);
    expect(store.children('host')).toEqual([]);
  });

  it('keeps unchanged records as the same objects and counts one change per operation', () => {
    const { store } = makeStore();
    const a = store.createPage({ title: 'A' });
    const b = store.createPage({ title: 'B' });
    const listener = vi.fn();
    const remove = store.subscribe(listener);
    const version = store.getVersion();

    store.updatePage(a.id, { title: 'A2', icon: '📄' });

    expect(store.getVersion()).toBe(version + 1);
    expect(listener).toHaveBeenCalledTimes(1);
    expect(store.getPage(b.id)).toBe(b);
    expect(store.getPage(a.id)).not.toBe(a);
    expect(store.getPage(a.id)).toMatchObject({ title: 'A2', icon: '📄' });
    expect(store.children(null)[0]).toBe(store.getPage(a.id));
    remove();
    store.touch(a.id);
    expect(listener).toHaveBeenCalledTimes(1);
  });

  it('lets a caller read its own change inside an enclosing transaction, notifying once at the end', () => {
    const { doc, store } = makeStore();
    const listener = vi.fn();
    store.subscribe(listener);
    doc.transact(() => {
      const parent = store.createPage({ title: 'Copy' });
      const child = store.createPage({ parentId: parent.id });
      store.updatePage(child.id, { fullWidth: true }, { touch: false });
      expect(store.children(parent.id)).toEqual([store.getPage(child.id)]);
      expect(store.getPage(child.id)?.fullWidth).toBe(true);
      expect(listener).not.toHaveBeenCalled();
    });
    expect(listener).toHaveBeenCalledTimes(1);
  });

  it('updates only changed keys, touches unless told not to, and refuses unknown pages', () => {
    const { store, setClock } = makeStore();
    const page = store.createPage({ title: 'Same' });
    setClock(2_000);
    const version = store.getVersion();
    store.updatePage(page.id, { title: 'Same' }, { touch: false });
    expect(store.getVersion()).toBe(version);
    expect(store.getPage(page.id)).toBe(page);

    store.actor = 'bob';
    store.updatePage(page.id, { title: 'New', parentId: 'elsewhere', order: 'z0' } as never);
    expect(store.getPage(page.id)).toMatchObject({ title: 'New', parentId: null, order: 'a0', updatedAt: 2_000, editedBy: 'bob' });

    expect(() => store.updatePage('nope', { title: 'x' })).toThrow('Unknown page nope');
    expect(() => store.setProp('nope', 'p', 1)).toThrow('Unknown page nope');
    expect(() => store.touch('nope')).not.toThrow();
  });

  it('writes, keeps and deletes property values', () => {
    const { store, setClock } = makeStore();
    const page = store.createPage();
    setClock(5_000);
    store.setProp(page.id, 'tags', ['a', 'b'], { touch: false });
    expect(store.getPage(page.id)).toMatchObject({ props: { tags: ['a', 'b'] }, updatedAt: 1_000 });
    const written = store.getPage(page.id);
    store.setProp(page.id, 'tags', ['a', 'b'], { touch: false });
    expect(store.getPage(page.id)).toBe(written);
    store.setProp(page.id, 'tags', null);
    expect(store.getPage(page.id)).toMatchObject({ props: {}, updatedAt: 5_000 });
  });

  it.each([
    ['an unknown page', 'nope', 'target'],
    ['the page into itself', 'page', 'page'],
    ['the page into its own descendant', 'page', 'grandchild'],
  ])('refuses to move %s', (_case, id, newParent) => {
    const { store } = makeStore();
    store.createPage({ id: 'page' });
    store.createPage({ id: 'child', parentId: 'page' });
    store.createPage({ id: 'grandchild', parentId: 'child' });
    store.createPage({ id: 'target' });
    expect(store.movePage(id, newParent)).toBe(false);
    expect(store.getPage('page')?.parentId).toBeNull();
  });

  it('moves a page between new siblings without touching it, ignoring itself as a neighbour', () => {
    const { store, setClock } = makeStore();
    const [a, b, c] = ['a', 'b', 'c'].map((id) => store.createPage({ id, parentId: 'p' }));
    const moved = store.createPage({ id: 'm' });
    setClock(9_000);
    expect(store.movePage('m', 'p', { beforeId: b!.id, afterId: 'm' })).toBe(true);
    expect(ids(store.children('p'))).toEqual(['a', 'm', 'b', 'c']);
    expect(store.getPage('m')?.updatedAt).toBe(moved.updatedAt);
    expect(store.children(null)).toEqual([]);
    expect(store.moveRow('m', { afterId: c!.id })).toBe(true);
    expect(ids(store.children('p'))).toEqual(['a', 'b', 'c', 'm']);
    expect(store.moveRow('nope', {})).toBe(false);
    expect(a).toBe(store.getPage('a'));
  });

  it('trashes a database host with its rows and templates under one time, keeping earlier deletions', () => {
    const { store, setClock } = makeStore();
    store.createPage({ id: 'host', databaseId: 'db' });
    store.createPage({ id: 'child', parentId: 'host' });
    store.createPage({ id: 'early', parentId: 'host' });
    store.createPage({ id: 'row', rowOf: 'db', parentId: 'host' });
    store.createPage({ id: 'tpl', templateOf: 'db' });
    store.createPage({ id: 'rowChild', parentId: 'row' });
    store.deletePages(['early']);
    setClock(7_000);

    expect(store.deletePages(['host', 'missing']).sort()).toEqual(['child', 'host', 'row', 'rowChild', 'tpl']);
    expect(store.trash().map((page) => [page.id, page.deletedAt])).toEqual([
      ['child', 7_000],
      ['host', 7_000],
      ['row', 7_000],
      ['rowChild', 7_000],
      ['tpl', 7_000],
      ['early', 1_000],
    ]);
    expect(store.allPages()).toEqual([]);
    expect(store.expiredTrash(30, 1_000 + 30 * 86_400_000 + 1)).toEqual(['early']);

    store.restorePages(['host', 'purged-meanwhile']);
    expect(ids(store.allPages())).toEqual(['host']);
  });

  it('purges pages with every descendant and their reminders, skipping ids that name no page', () => {
    const { store } = makeStore();
    store.createPage({ id: 'top' });
    store.createPage({ id: 'kid', parentId: 'top' });
    store.createPage({ id: 'trashedKid', parentId: 'kid' });
    store.createPage({ id: 'other' });
    store.deletePages(['trashedKid']);
    store.syncReminders('trashedKid', [{ id: 'r1', at: 5, label: 'x' }]);
    store.syncReminders('other', [{ id: 'r2', at: 5, label: 'y' }]);

    expect(store.purgePages(['top', 'gone']).sort()).toEqual(['gone', 'kid', 'top', 'trashedKid']);
    expect(ids(store.everyPage())).toEqual(['other']);
    expect(store.dueReminders(10).map((reminder) => reminder.id)).toEqual(['r2']);
  });

  it('stores links unique, sorted and without the page, writing only real changes', () => {
    const { store } = makeStore();
    const page = store.createPage({ id: 'me' });
    store.setLinks('me', ['b', 'a', 'me', 'b']);
    expect(store.getPage('me')?.links).toEqual(['a', 'b']);
    expect(store.getPage('me')?.updatedAt).toBe(page.updatedAt);
    const version = store.getVersion();
    store.setLinks('me', ['a', 'b', 'a']);
    expect(store.getVersion()).toBe(version);
    store.setLinks('nope', ['a']);
  });

  it('writes a page’s links and content reminders as one change, touching only when asked', () => {
    const { store, doc, setClock } = makeStore();
    store.createPage({ id: 'me' });
    const origins: unknown[] = [];
    doc.on('afterTransaction', (transaction: Y.Transaction) => origins.push(transaction.origin));
    const before = store.getVersion();
    setClock(5_000);
    const derived = { links: ['b', 'a'], reminders: [{ id: 'r1', at: 9_000, label: 'Call' }] };
    store.applyDerived('me', derived, { origin: 'watcher' });
    expect(store.getVersion()).toBe(before + 1);
    expect(origins).toEqual(['watcher']);
    expect(store.getPage('me')).toMatchObject({ links: ['a', 'b'], updatedAt: 1_000 });
    expect(store.dueReminders(9_000).map((reminder) => reminder.id)).toEqual(['r1']);
    store.applyDerived('me', derived, { touch: true });
    expect(store.getPage('me')?.updatedAt).toBe(5_000);
    store.applyDerived('nope', derived, { touch: true });
    expect(store.getPage('nope')).toBeUndefined();
  });

  it('runs a batch of operations as one change with its origin, and moves several pages at once', () => {
    const { store, doc } = makeStore();
    const origins: unknown[] = [];
    doc.on('afterTransaction', (transaction: Y.Transaction) => origins.push(transaction.origin));
    const listener = vi.fn();
    store.subscribe(listener);
    const made = store.batch(() => [store.createPage({ title: 'A' }), store.createPage({ title: 'B' })], 'seed');
    const target = store.createPage({ title: 'T' });
    expect(listener).toHaveBeenCalledTimes(2);
    expect(origins).toEqual(['seed', store]);
    const [a, b] = made;
    expect(store.movePages([a!.id, target.id, b!.id], target.id)).toEqual([a!.id, b!.id]);
    expect(listener).toHaveBeenCalledTimes(3);
    expect(store.children(target.id).map((page) => page.title)).toEqual(['A', 'B']);
  });

  it('stores a new page’s font only when it is not the default', () => {
    const { store, doc } = makeStore();
    const serif = store.createPage({ font: 'serif' });
    const plain = store.createPage({ font: 'default' });
    expect([serif.font, plain.font]).toEqual(['serif', 'default']);
    const entry = (id: string) => (doc.getMap('pages').get(id) as Y.Map<unknown>).has('font');
    expect([entry(serif.id), entry(plain.id)]).toEqual([true, false]);
    expect(serif.updatedAt).toBe(serif.createdAt);
  });

  it('writes nothing for a page without a links key that still has no links', () => {
    const { doc, store } = makeStore();
    store.createPage({ id: 'fresh' });
    expect(doc.getMap('pages').get('fresh') instanceof Y.Map && (doc.getMap('pages').get('fresh') as Y.Map<unknown>).has('links')).toBe(false);
    const version = store.getVersion();
    let updates = 0;
    doc.on('update', () => (updates += 1));
    store.setLinks('fresh', []);
    expect([store.getVersion(), updates]).toEqual([version, 0]);
  });

  it('lists backlinks by title without the page itself, favourites in list order and recent pages', () => {
    const { store, setClock } = makeStore();
    store.createPage({ id: 'target', title: 'Target' });
    store.createPage({ id: 'zed', title: 'Zed' });
    store.createPage({ id: 'alpha', title: 'alpha' });
    store.setLinks('target', ['target', 'zed']);
    store.updatePage('target', { links: ['target'] }, { touch: false });
    store.setLinks('zed', ['target']);
    store.setLinks('alpha', ['target']);
    expect(ids(store.backlinks('target'))).toEqual(['alpha', 'zed']);

    store.updatePage('zed', { favorite: true }, { touch: false });
    store.updatePage('target', { favorite: true }, { touch: false });
    expect(ids(store.favorites())).toEqual(['target', 'zed']);
    setClock(3_000);
    store.touch('alpha');
    expect(ids(store.recent(2))).toEqual(['alpha', 'target']);
  });

  it('follows remote changes: entries without an id stay invisible, odd values read as defaults', () => {
    const { doc, store } = makeStore();
    const entry = new Y.Map<unknown>();
    doc.transact(() => {
      doc.getMap('pages').set('p', entry);
      entry.set('title', 'Early');
      entry.set('props', 'not a map');
      entry.set('kind', 'spreadsheet');
      entry.set('font', 42);
    }, 'remote');
    expect(store.getPage('p')).toBeUndefined();
    expect(store.children(null)).toEqual([]);
    doc.transact(() => entry.set('id', 'p'), 'remote');
    expect(store.getPage('p')).toMatchObject({ title: 'Early', props: {}, kind: null, font: 'default', order: 'a0' });
    expect(ids(store.children(null))).toEqual(['p']);
  });
});

describe('WorkspaceStore on two replicas', () => {
  it('lists both concurrent appends by id and still inserts after the first', () => {
    const one = makeStore();
    const two = makeStore();
    one.store.createPage({ id: 'parent' });
    one.store.createPage({ id: 'first', parentId: 'parent' });
    sync(one.doc, two.doc);
    one.store.createPage({ id: 'zzzzzzzzzzzz', parentId: 'parent' });
    two.store.createPage({ id: 'AAAAAAAAAAAA', parentId: 'parent' });
    sync(one.doc, two.doc);

    expect(orders(one.store.children('parent'))).toEqual(['a0', 'a1', 'a1']);
    expect(ids(two.store.children('parent'))).toEqual(['first', 'AAAAAAAAAAAA', 'zzzzzzzzzzzz']);
    const later = one.store.createPage({ parentId: 'parent', afterId: 'AAAAAAAAAAAA' });
    expect(later.order > 'a1').toBe(true);
    expect(ids(one.store.children('parent')).at(-1)).toBe(later.id);
  });

  it('keeps cached lists equal to a fresh decoding through random concurrent edits', () => {
    for (let seed = 1; seed <= 20; seed++) {
      const next = seededRandom(seed).below;
      const replicas = [makeStore(), makeStore()];
      for (let step = 0; step < 120; step++) {
        const { store } = replicas[next(2)]!;
        const pages = store.everyPage();
        const pick = () => pages[next(pages.length)]?.id ?? null;
        switch (next(6)) {
          case 0:
          case 1:
            store.createPage({ parentId: pick(), afterId: next(2) ? pick() : null });
            break;
          case 2:
            if (pages.length) store.movePage(pick()!, next(3) ? pick() : null, { beforeId: pick() });
            break;
          case 3:
            if (pages.length) store.updatePage(pick()!, { title: `t${step}` });
            break;
          case 4:
            if (pages.length) store.deletePages([pick()!]);
            else store.restorePages([pick() ?? 'x']);
            break;
          default:
            sync(replicas[0]!.doc, replicas[1]!.doc);
        }
      }
      sync(replicas[0]!.doc, replicas[1]!.doc);
      const fresh = new WorkspaceStore(replicas[0]!.doc);
      for (const { store } of replicas) {
        for (const key of [null, 'trash:', ...fresh.everyPage().map((page) => page.id)]) {
          const lists = key === 'trash:' ? [ids(store.trash()), ids(fresh.trash())] : [ids(store.children(key)), ids(fresh.children(key))];
          expect(lists[0], `seed ${seed}, list ${key}`).toEqual(lists[1]);
        }
      }
    }
  });
});

describe('WorkspaceStore reminders and inbox', () => {
  it('re-arms a reminder whose time moved, keeps one whose time did not, and drops vanished ones', () => {
    const { store } = makeStore();
    store.createPage({ id: 'p' });
    store.syncReminders('p', [
      { id: 'r1', at: 100, label: 'Call' },
      { id: 'r2', at: 200, label: 'Write' },
    ]);
    store.syncReminders('p', [{ id: 'row:prop', at: 50, label: 'Due' }], 'props');
    expect(store.dueReminders(150).map((reminder) => reminder.id)).toEqual(['row:prop', 'r1']);
    expect(store.fireReminder('r1')).toMatchObject({ kind: 'reminder', pageId: 'p', title: 'Call', read: false });
    expect(store.fireReminder('r1')).toBeNull();
    store.fireReminder('r2');

    store.syncReminders('p', [
      { id: 'r1', at: 100, label: 'Call' },
      { id: 'r2', at: 300, label: 'Write' },
    ]);
    expect(store.dueReminders(1_000).map((reminder) => reminder.id)).toEqual(['row:prop', 'r2']);
    store.syncReminders('p', []);
    expect(store.dueReminders(1_000).map((reminder) => [reminder.id, reminder.source])).toEqual([['row:prop', 'props']]);
    store.deletePages(['p']);
    expect(store.dueReminders(1_000)).toEqual([]);
  });

  it('stores a reminder that arrives already past as fired, so copies do not all fire at once', () => {
    const { store, setClock } = makeStore();
    setClock(10_000_000);
    store.createPage({ id: 'p' });
    store.syncReminders('p', [
      { id: 'copied', at: 1_000, label: 'Long ago' },
      { id: 'late', at: 10_000_000 - 30_000, label: 'Handed over late' },
      { id: 'ahead', at: 20_000_000, label: 'Later' },
    ]);
    expect(store.dueReminders(30_000_000).map((reminder) => reminder.id)).toEqual(['late', 'ahead']);
  });

  it('marks inbox items in place, so two devices marking one item keep it once', () => {
    const a = makeStore();
    const b = makeStore();
    const item = a.store.notify('p', 'Reminder');
    sync(a.doc, b.doc);
    a.store.markInboxRead(item.id);
    b.store.markInboxRead(item.id);
    sync(a.doc, b.doc);
    for (const { store } of [a, b]) {
      expect(store.inboxItems()).toEqual([{ ...item, read: true }]);
      expect(store.unreadCount()).toBe(0);
    }
    b.store.markInboxRead(item.id, false);
    sync(a.doc, b.doc);
    expect(a.store.unreadCount()).toBe(1);
    a.store.notify('p', 'Another');
    const version = a.store.getVersion();
    a.store.markAllInboxRead();
    expect(a.store.getVersion()).toBe(version + 1);
    expect(a.store.unreadCount()).toBe(0);
  });

  it('keeps the inbox newest first and marks items read', () => {
    const { store } = makeStore();
    const first = store.notify('p', 'Automation ran');
    const second = store.notify('p', 'Imported', 'import');
    expect(store.inboxItems().map((item) => item.id)).toEqual([second.id, first.id]);
    expect(store.unreadCount()).toBe(2);
    const version = store.getVersion();
    store.markInboxRead(first.id);
    store.markInboxRead(first.id);
    store.markInboxRead('missing');
    expect(store.getVersion()).toBe(version + 1);
    expect(store.inboxItems()).toEqual([second, { ...first, read: true }]);
    expect(first.read).toBe(false);
    expect(store.unreadCount()).toBe(1);
  });

  it('reads the workspace name with its default and counts changes to info and databases', () => {
    const { doc, store } = makeStore();
    expect(store.name).toBe('My workspace');
    store.name = 'Kelp';
    expect(store.name).toBe('Kelp');
    const version = store.getVersion();
    doc.getMap('databases').set('db', new Y.Map());
    expect(store.getVersion()).toBe(version + 1);
  });
});
