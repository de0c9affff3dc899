import * as Y from 'yjs';
import { newId } from '../ids';
import { Listeners } from '../state';
import { orderKeyIn, type Placement } from './orderKeys';
import { PageCache } from './PageCache';
import {
  comparePages,
  isPageEntry,
  listKeyOf,
  type ListKey,
  type PageFont,
  type PageKind,
  type PageRecord,
} from './pageRecord';
import { ancestorsOf, childrenByParent, collectPages } from './pageTree';
import type { InboxItem, Reminder, ReminderInput, ReminderSource } from './records';
import { restoreSet } from './trashSets';
import { remindersOf, writeReminders } from './reminders';
import { compareText } from '../../databases/values';

/** What a new page is made from; everything is optional. */
export interface CreatePageOptions {
  readonly id?: string;
  readonly parentId?: string | null;
  readonly title?: string;
  readonly icon?: string | null;
  readonly afterId?: string | null;
  readonly beforeId?: string | null;
  readonly rowOf?: string | null;
  readonly templateOf?: string | null;
  readonly databaseId?: string | null;
  readonly kind?: PageKind | null;
  /** The font for new pages; "default" is not stored. */
  readonly font?: PageFont;
  readonly props?: Readonly<Record<string, unknown>>;
}

/** What a page's body says about it: where it links and which reminders it holds. */
export interface DerivedData {
  readonly links: readonly string[];
  readonly reminders: readonly ReminderInput[];
}

/** The page fields `updatePage` writes; place and property values have operations of their own. */
export type PagePatch = Partial<Omit<PageRecord, 'id' | 'parentId' | 'order' | 'props'>>;

/** Whether a write counts as an edit of the page (the default) or as look-and-feel and bookkeeping. */
export interface TouchOption {
  readonly touch?: boolean;
}

const DAY_MS = 86_400_000;
const NOT_PATCHED = new Set(['id', 'parentId', 'order', 'props']);

/** Writes a plain value only when its JSON form differs from the stored one. */
function setIfChanged(map: Y.Map<unknown>, key: string, value: unknown): void {
  if (JSON.stringify(map.get(key)) !== JSON.stringify(value)) map.set(key, value);
}

/**
 * The only writer of the workspace document's pages, reminders, inbox and info, serving
 * cached immutable page records and their sorted lists without decoding the document.
 */
export class WorkspaceStore {
  /** Who is written into `createdBy` and `editedBy`. */
  actor = 'me';
  /** The store's clock, in milliseconds since the epoch. */
  now: () => number = Date.now;

  private readonly pages: Y.Map<unknown>;
  private readonly reminders: Y.Map<Reminder>;
  private readonly inbox: Y.Array<InboxItem>;
  // Read marks by item id, beside the items, so two devices marking one item never copy it.
  private readonly inboxRead: Y.Map<boolean>;
  private inboxCache: InboxItem[] | null = null;
  private readonly info: Y.Map<unknown>;
  private readonly databases: Y.Map<unknown>;
  private readonly cache: PageCache;
  private version = 0;
  private changed = false;
  private readonly listeners = new Listeners();

  constructor(readonly doc: Y.Doc) {
    this.pages = doc.getMap('pages');
    this.reminders = doc.getMap('reminders');
    this.inbox = doc.getArray('inbox');
    this.inboxRead = doc.getMap('inboxRead');
    this.info = doc.getMap('info');
    this.databases = doc.getMap('databases');
    this.cache = new PageCache(this.pages);
    this.pages.observeDeep(this.onPages);
    this.reminders.observe(this.onChange);
    this.inbox.observe(this.onInbox);
    this.inboxRead.observe(this.onInbox);
    this.info.observe(this.onChange);
    this.databases.observeDeep(this.onChange);
    doc.on('afterTransaction', this.onAfterTransaction);
  }

  /** Stops following the document. */
  dispose(): void {
    this.pages.unobserveDeep(this.onPages);
    this.reminders.unobserve(this.onChange);
    this.inbox.unobserve(this.onInbox);
    this.inboxRead.unobserve(this.onInbox);
    this.info.unobserve(this.onChange);
    this.databases.unobserveDeep(this.onChange);
    this.doc.off('afterTransaction', this.onAfterTransaction);
    this.listeners.clear();
  }

  /** The change counter: one more after every transaction that changed the workspace. */
  readonly getVersion = (): number => this.version;

  /** Calls the listener after every counted change; returns its remover. */
  readonly subscribe = (listener: () => void): (() => void) => this.listeners.add(listener);

  /**
   * Runs several of the store's operations as one transaction with the given origin: one
   * version step, one notification, one undo step.
   */
  batch<T>(operations: () => T, origin: unknown = this): T {
    let result: T | undefined;
    this.doc.transact(() => {
      result = operations();
    }, origin);
    return result as T;
  }

  /** The workspace name, "My workspace" when none was set. */
  get name(): string {
    const name = this.info.get('name');
    return typeof name === 'string' ? name : 'My workspace';
  }

  set name(name: string) {
    this.doc.transact(() => this.info.set('name', name), this);
  }

  /** Whether the welcome pages have been written. */
  get seeded(): boolean {
    return this.info.get('seeded') === true;
  }

  set seeded(seeded: boolean) {
    this.doc.transact(() => this.info.set('seeded', seeded), this);
  }

  /** Pages neither in Trash nor templates, rows included. */
  allPages(): PageRecord[] {
    return this.everyPage().filter((page) => page.deletedAt === null && page.templateOf === null);
  }

  /** Every page. */
  everyPage(): PageRecord[] {
    return [...this.cache.values()];
  }

  /** The page with that id, if any. */
  readonly getPage = (id: string): PageRecord | undefined => this.cache.get(id);

  /** The list under a parent, null for the top level. */
  children(parentId: string | null): PageRecord[] {
    return [...this.list(parentId)];
  }

  /** The rows of a database. */
  rows(databaseId: string): PageRecord[] {
    return [...this.list(`rows:${databaseId}`)];
  }

  /** The templates of a database, or of the workspace. */
  templates(id: string): PageRecord[] {
    return [...this.list(`templates:${id}`)];
  }

  /** The pages in Trash, most recently trashed first. */
  trash(): PageRecord[] {
    return [...this.list('trash:')].sort((a, b) => (b.deletedAt ?? 0) - (a.deletedAt ?? 0));
  }

  /** From the top level down to the parent; stops at a missing parent or a cycle. */
  ancestors(id: string): PageRecord[] {
    return ancestorsOf(id, this.getPage);
  }

  /** Whether `ancestor` is among the ancestors of `id`. */
  isDescendant(id: string, ancestor: string): boolean {
    return this.ancestors(id).some((page) => page.id === ancestor);
  }

  /** The order key for a page placed in a list, leaving out the page being moved. */
  orderBetween(listKey: ListKey, afterId?: string | null, beforeId?: string | null, excludeId?: string): string {
    return orderKeyIn(this.list(listKey), { afterId, beforeId }, excludeId);
  }

  /** Creates a page at its place in its list and returns its record. */
  createPage(options: CreatePageOptions = {}): PageRecord {
    const id = options.id ?? newId('page');
    const parentId = options.parentId ?? null;
    const listKey = options.rowOf
      ? `rows:${options.rowOf}`
      : options.templateOf
        ? `templates:${options.templateOf}`
        : parentId;
    const order = this.orderBetween(listKey, options.afterId, options.beforeId);
    const now = this.now();
    this.write([id], () => {
      const entry = new Y.Map<unknown>();
      entry.set('id', id);
      entry.set('title', options.title ?? '');
      entry.set('icon', options.icon ?? null);
      entry.set('parentId', parentId);
      entry.set('order', order);
      entry.set('createdAt', now);
      entry.set('updatedAt', now);
      entry.set('createdBy', this.actor);
      entry.set('editedBy', this.actor);
      for (const key of ['rowOf', 'templateOf', 'databaseId', 'kind'] as const) {
        const value = options[key];
        if (value !== undefined && value !== null) entry.set(key, value);
      }
      if (options.font !== undefined && options.font !== 'default') entry.set('font', options.font);
      if (options.rowOf || options.templateOf || options.props) {
        const props = new Y.Map<unknown>();
        for (const [key, value] of Object.entries(options.props ?? {})) {
          if (value !== undefined) props.set(key, value);
        }
        entry.set('props', props);
      }
      this.pages.set(id, entry);
    });
    const page = this.cache.get(id);
    if (!page) throw new Error(`Page ${id} was not stored`);
    return page;
  }

  /** Writes the changed fields of a page, touching it unless told not to. */
  updatePage(id: string, patch: PagePatch, { touch = true }: TouchOption = {}): void {
    const entry = this.entryOrThrow(id);
    this.write([id], () => {
      for (const [key, value] of Object.entries(patch)) {
        if (!NOT_PATCHED.has(key) && value !== undefined) setIfChanged(entry, key, value);
      }
      if (touch) this.touchEntry(entry);
    });
  }

  /** Marks a page as edited now by the actor; an unknown id is ignored. */
  touch(id: string): void {
    const entry = this.entry(id);
    if (entry) this.write([id], () => this.touchEntry(entry));
  }

  /** Writes or (for null) deletes one property value of a page. */
  setProp(id: string, propertyId: string, value: unknown, { touch = true }: TouchOption = {}): void {
    const entry = this.entryOrThrow(id);
    this.write([id], () => {
      let props = entry.get('props');
      if (!(props instanceof Y.Map)) {
        props = new Y.Map<unknown>();
        entry.set('props', props);
      }
      const map = props as Y.Map<unknown>;
      if (value === null || value === undefined) map.delete(propertyId);
      else setIfChanged(map, propertyId, value);
      if (touch) this.touchEntry(entry);
    });
  }

  /** Re-orders a page within its own list; false for an unknown id. */
  moveRow(id: string, placement: Placement): boolean {
    const page = this.cache.get(id);
    if (!page) return false;
    const order = orderKeyIn(this.list(listKeyOf(page)), withoutSelf(id, placement), id);
    this.write([id], () => this.entry(id)?.set('order', order));
    return true;
  }

  /** Moves a page under a new parent; refused (false) into itself, a descendant, or for an unknown id. */
  movePage(id: string, newParentId: string | null, placement: Placement = {}): boolean {
    if (!this.cache.get(id) || newParentId === id) return false;
    if (newParentId !== null && this.isDescendant(newParentId, id)) return false;
    const order = orderKeyIn(this.list(newParentId), withoutSelf(id, placement), id);
    this.write([id], () => {
      const entry = this.entry(id);
      entry?.set('parentId', newParentId);
      entry?.set('order', order);
    });
    return true;
  }

  /** Moves pages last under a new parent in one transaction; returns the ids that moved. */
  movePages(ids: readonly string[], newParentId: string | null): string[] {
    return this.batch(() => ids.filter((id) => this.movePage(id, newParentId)));
  }

  /** Moves pages with everything below them to Trash under one shared time; returns the collected ids. */
  deletePages(ids: readonly string[]): string[] {
    const live = childrenByParent(this.cache.values(), false);
    const collected = collectPages(ids, this.getPage, (page) => [
      ...(live.get(page.id) ?? []),
      ...(page.databaseId === null
        ? []
        : [...this.list(`rows:${page.databaseId}`), ...this.list(`templates:${page.databaseId}`)]),
    ]);
    const now = this.now();
    const trashed = collected.filter((page) => page.deletedAt === null).map((page) => page.id);
    this.write(trashed, () => {
      for (const id of trashed) this.entry(id)?.set('deletedAt', now);
    });
    return collected.map((page) => page.id);
  }

  /** Takes pages out of Trash; ids that name no page are skipped. */
  restorePages(ids: readonly string[]): void {
    this.write(ids, () => {
      for (const id of ids) {
        const entry = this.entry(id);
        if (entry?.has('deletedAt')) entry.delete('deletedAt');
      }
    });
  }

  /**
   * Restores a page from Trash with everything trashed together with it, in one transaction.
   * A tree page whose parent is still in Trash (or gone) comes back at the top level, so that
   * it can be reached. Returns the restored ids (empty when the page is not in Trash).
   */
  restoreFromTrash(id: string): string[] {
    const ids = restoreSet(this.trash(), id);
    if (ids.length === 0) return ids;
    this.batch(() => {
      this.restorePages(ids);
      const page = this.getPage(id);
      // Rows and templates are listed by their database, not by their parent: moving them would
      // only break the row's link to its host page.
      if (!page || page.parentId === null || page.rowOf !== null || page.templateOf !== null) return;
      const parent = this.getPage(page.parentId);
      if (!parent || parent.deletedAt !== null) this.movePage(id, null);
    });
    return ids;
  }

  /** Deletes pages and all their descendants for good, with their reminders; returns the collected ids. */
  purgePages(ids: readonly string[]): string[] {
    const below = childrenByParent(this.cache.values(), true);
    const descendants = collectPages(ids, this.getPage, (page) => below.get(page.id) ?? []);
    const gone = new Set([...ids, ...descendants.map((page) => page.id)]);
    const reminders = remindersOf(this.reminders, gone);
    this.write(gone, () => {
      for (const id of gone) if (this.pages.has(id)) this.pages.delete(id);
      for (const id of reminders) this.reminders.delete(id);
    });
    return [...gone];
  }

  /** Pages trashed more than `days` days before `now`. */
  expiredTrash(days = 30, now = this.now()): string[] {
    const before = now - days * DAY_MS;
    return this.list('trash:')
      .filter((page) => (page.deletedAt ?? 0) < before)
      .map((page) => page.id);
  }

  /** Stores a page's outgoing links, unique, sorted and without itself; writes only a real change. */
  setLinks(id: string, links: readonly string[]): void {
    const entry = this.entry(id);
    if (!entry) return;
    const next = [...new Set(links)].filter((link) => link !== id).sort();
    // Compared with the decoded list, so a page without a links key and no links is left alone.
    const current = this.getPage(id)?.links ?? [];
    if (current.length === next.length && current.every((link, at) => link === next[at])) return;
    this.write([id], () => entry.set('links', next));
  }

  /**
   * Stores what a page's body says (links and content reminders) in one transaction, and
   * touches the page when asked; an unknown page is ignored.
   */
  applyDerived(id: string, derived: DerivedData, { touch = false, origin = this as unknown }: TouchOption & { origin?: unknown } = {}): void {
    if (!this.entry(id)) return;
    this.batch(() => {
      this.setLinks(id, derived.links);
      this.syncReminders(id, derived.reminders, 'content');
      if (touch) this.touch(id);
    }, origin);
  }

  /** Pages other than this one that link to it, by title in the user's locale order. */
  backlinks(id: string): PageRecord[] {
    return this.allPages()
      .filter((page) => page.id !== id && page.links.includes(id))
      .sort((a, b) => compareText(a.title, b.title));
  }

  /** Favourite pages in list order. */
  favorites(): PageRecord[] {
    return this.allPages()
      .filter((page) => page.favorite)
      .sort(comparePages);
  }

  /** The most recently edited pages, newest first. */
  recent(n = 8): PageRecord[] {
    return this.allPages()
      .sort((a, b) => b.updatedAt - a.updatedAt)
      .slice(0, n);
  }

  /** Replaces a page's reminders of one source, keeping the firing of those whose time is unchanged. */
  syncReminders(pageId: string, reminders: readonly ReminderInput[], source: ReminderSource = 'content'): void {
    this.doc.transact(() => writeReminders(this.reminders, pageId, reminders, source, this.now()), this);
  }

  /** Armed reminders due by `now` whose page exists outside Trash, earliest first. */
  dueReminders(now: number): Reminder[] {
    return [...this.reminders.values()]
      .filter((reminder) => {
        const page = this.cache.get(reminder.pageId);
        return reminder.firedAt == null && reminder.at <= now && page !== undefined && page.deletedAt === null;
      })
      .sort((a, b) => a.at - b.at);
  }

  /** Fires a reminder into the inbox; null when it is missing or already fired. */
  fireReminder(id: string): InboxItem | null {
    const reminder = this.reminders.get(id);
    if (!reminder || reminder.firedAt != null) return null;
    const item = this.inboxItem(reminder.pageId, reminder.label, 'reminder');
    this.doc.transact(() => {
      this.reminders.set(id, { ...reminder, firedAt: item.createdAt });
      this.inbox.insert(0, [item]);
    }, this);
    return item;
  }

  /** Puts a new unread item at the front of the inbox. */
  notify(pageId: string, title: string, kind = 'automation'): InboxItem {
    const item = this.inboxItem(pageId, title, kind);
    this.doc.transact(() => this.inbox.insert(0, [item]), this);
    return item;
  }

  /** The inbox, newest first, each item once, with its read mark; the same list while nothing changed. */
  inboxItems(): readonly InboxItem[] {
    if (this.inboxCache) return this.inboxCache;
    const seen = new Set<string>();
    const items: InboxItem[] = [];
    for (const item of this.inbox.toArray()) {
      // Older stores marked an item by replacing it, which a merge could leave twice.
      if (seen.has(item.id)) continue;
      seen.add(item.id);
      const read = this.inboxRead.get(item.id) ?? item.read;
      items.push(read === item.read ? item : { ...item, read });
    }
    this.inboxCache = items;
    return items;
  }

  /** Marks an inbox item read or unread in place. */
  markInboxRead(id: string, read = true): void {
    const item = this.inboxItems().find((candidate) => candidate.id === id);
    if (!item || item.read === read) return;
    this.doc.transact(() => this.inboxRead.set(id, read), this);
  }

  /** Marks every unread inbox item read, in one change. */
  markAllInboxRead(): void {
    const unread = this.inboxItems().filter((item) => !item.read);
    if (unread.length === 0) return;
    this.doc.transact(() => {
      for (const item of unread) this.inboxRead.set(item.id, true);
    }, this);
  }

  /** How many inbox items are unread. */
  unreadCount(): number {
    return this.inboxItems().filter((item) => !item.read).length;
  }

  private inboxItem(pageId: string, title: string, kind: string): InboxItem {
    return { id: newId('inbox'), kind, pageId, title, createdAt: this.now(), read: false };
  }

  private list(key: ListKey): readonly PageRecord[] {
    return this.cache.list(key);
  }

  private entry(id: string): Y.Map<unknown> | undefined {
    const entry = this.pages.get(id);
    return isPageEntry(entry) ? entry : undefined;
  }

  private entryOrThrow(id: string): Y.Map<unknown> {
    const entry = this.entry(id);
    if (!entry) throw new Error(`Unknown page ${id}`);
    return entry;
  }

  private touchEntry(entry: Y.Map<unknown>): void {
    entry.set('updatedAt', this.now());
    if (entry.get('editedBy') !== this.actor) entry.set('editedBy', this.actor);
  }

  /**
   * Runs one transaction of the store and refreshes the pages it wrote at once, so the caller
   * reads its own change even inside an enclosing transaction, before the observers run.
   */
  private write(ids: Iterable<string>, change: () => void): void {
    this.doc.transact(change, this);
    this.cache.refresh(ids);
  }

  private readonly onPages = (events: Y.YEvent<Y.AbstractType<unknown>>[]): void => {
    const ids = new Set<string>();
    for (const event of events) {
      if (event.target === this.pages) for (const id of (event as Y.YMapEvent<unknown>).keysChanged) ids.add(id);
      else if (typeof event.path[0] === 'string') ids.add(event.path[0]);
    }
    this.cache.refresh(ids);
    this.changed = true;
  };

  private readonly onChange = (): void => {
    this.changed = true;
  };

  private readonly onInbox = (): void => {
    this.inboxCache = null;
    this.changed = true;
  };

  private readonly onAfterTransaction = (): void => {
    if (!this.changed) return;
    this.changed = false;
    this.version += 1;
    this.listeners.notify();
  };
}

/** A placement relative to the page itself means nothing and is dropped. */
function withoutSelf(id: string, { afterId, beforeId }: Placement): Placement {
  return { afterId: afterId === id ? null : afterId, beforeId: beforeId === id ? null : beforeId };
}
