import Fuse from 'fuse.js';
import type * as Y from 'yjs';
import { DocRegistry, LOCAL_WORKSPACE_DB, LocalPersistence, type EarlyRead, type LoadDamage, type PersistenceFactory } from '../storage';
import { WORKSPACE_TEMPLATE, WorkspaceStore, type PageRecord } from '../workspace';
import { appendBlocks, extractReferences, fragmentToBlocks, plainText, stripIds } from '../blocks';
import { isMapVersion, versionBlocks, versionDocument, type PageVersion } from '../../history';
import { absoluteLink, navigate, pageRoute } from '../routes';
import type { Services } from '../services';
import { openExternal } from '../desktop';
import { SearchIndex, StoredTexts, type TextCache } from '../../search';
import type { DatabaseEffects, DatabaseStore } from '../../databases/store';
import { BackupStore, type FileStore, scheduledBackup } from '../../files';
import { LOCAL_ONLY } from '../../sync';
import { seedWelcomePages } from './seed';
import { PageWatchers } from './PageWatchers';
import { watchVersions } from './versionWatcher';
import { copySubtree, type CopyTargets } from './pageCopy';
import { readMarker, trackMarker, writeMarker, type MarkerStorage, type WorkspaceMarker } from './workspaceMarker';
import { buildEditorHost } from './hostFor';
import { databaseServicesFor } from './databaseServices';
import { databaseComponentsFor, type DatabaseComponents } from '../../databases/block';
import type { EditorHost } from '../host';

// Long enough for the first page to be drawn before the index takes the main thread.
const INDEX_DELAY = 400;

/** What opening the controller needs besides the persistence. */
export interface OpenOptions {
  /** A server workspace id, or null for the local workspace. */
  readonly cloud: string | null;
  /** Where page texts are kept for search; the device's search database unless given. */
  readonly texts?: TextCache;
  /** The saved backups; the device's own backup database unless given. */
  readonly backups?: BackupStore;
  /** Where the workspace's marker lives (local storage); none keeps no marker. */
  readonly marker?: MarkerStorage | null;
  /** The page the launch will most likely show: its body is read beside the workspace. */
  readonly startPage?: string | null;
  /** The reads started at launch, before the interface's code had run. */
  readonly early?: EarlyRead | null;
}

/** The connection to a server workspace; never created in this edition. */
export interface CloudWorkspace {
  readonly workspaceId: string;
}

interface FuzzyMatcher {
  readonly version: number;
  readonly fuse: Fuse<PageRecord>;
}

/** The message shown when part of a document's stored log could not be loaded. */
export function damageMessage(name: string, { skipped, unloaded, unreadable }: LoadDamage): string {
  const where = name.startsWith('page:') ? 'a page' : name;
  if (unreadable) return `The saved changes in ${where} could not be read.`;
  const first = skipped > 0 ? `Some saved changes in ${where} were damaged and skipped.` : `Some saved changes in ${where} are missing.`;
  if (unloaded === 0) return `${first} Everything else loaded.`;
  const later = unloaded === 1 ? '1 later change that depends on them' : `${unloaded} later changes that depend on them`;
  return `${first} ${later} could not be loaded.`;
}

/** The one object that owns the workspace while the interface runs. */
export class AppController {
  /** The open pages' watchers. */
  readonly watchers: PageWatchers;
  fuse: FuzzyMatcher | null = null;
  reminderTimer: ReturnType<typeof setInterval> | null = null;
  /** Set when the database opened empty although this device held the workspace: nothing was seeded. */
  unreadable: WorkspaceMarker | null = null;
  /** The stored files of this device. */
  readonly files: FileStore;
  private marker: { flush(): void; stop(): void } | null = null;
  // Bound once, so every page's host hands out the same components and nothing remounts.
  private readonly databaseViews: DatabaseComponents;
  private markerStorage: MarkerStorage | null = null;
  private indexLoad: Promise<void> | null = null;

  private constructor(
    readonly services: Services,
    readonly registry: DocRegistry,
    readonly store: WorkspaceStore,
    readonly dbs: DatabaseStore,
    readonly index: SearchIndex,
    readonly backups: BackupStore,
    readonly cloud: CloudWorkspace | null,
    /** The workspace's id: "local", or the server workspace's id. */
    readonly workspaceId: string,
  ) {
    this.files = services.files;
    this.watchers = new PageWatchers({ store, index, dbs, history: services.history });
    this.databaseViews = databaseComponentsFor(databaseServicesFor(services, store, dbs));
  }

  /**
   * Opens the workspace: the registry over the persistence, the workspace document
   * loaded, the stores built, the welcome pages seeded on first launch and pages long in
   * Trash purged in the background. The search index loads later (`loadIndex`).
   */
  static async open(
    services: Services,
    factory?: PersistenceFactory,
    options: OpenOptions = { cloud: null },
  ): Promise<AppController> {
    // This edition never opens a server workspace, whatever is asked.
    const cloudId = LOCAL_ONLY ? null : options.cloud;
    const { toasts } = services;
    // No page needs the database store before the workspace is read, so its code loads meanwhile.
    const databases = import('../../databases/store');
    const persistence =
      factory ??
      new LocalPersistence(
        cloudId ? `kelp-ws-${cloudId}` : LOCAL_WORKSPACE_DB,
        (name, damage) => toasts.show(damageMessage(name, damage), 8000),
        undefined,
        options.early,
      );
    const registry = new DocRegistry(persistence);
    const handle = registry.acquire('workspace');
    // Released at once, the body stays open for the grace period: long enough for its view.
    if (options.startPage) registry.acquire(`page:${options.startPage}`).release();
    const doc = await handle.ready;
    const store = new WorkspaceStore(doc);
    const index = new SearchIndex(store, registry, options.texts ?? new StoredTexts(), services.clock, services.loadMaps);
    let app: AppController | null = null;
    const { DatabaseStore } = await databases;
    const dbs = new DatabaseStore(store, databaseEffects(services, () => app));
    app = new AppController(services, registry, store, dbs, index, options.backups ?? new BackupStore(), null, cloudId ?? 'local');
    app.markerStorage = options.marker ?? null;
    const marker = app.markerStorage ? readMarker(app.markerStorage, app.workspaceId) : null;
    if (marker && store.everyPage().length === 0 && !store.seeded) {
      // The browser can drop a damaged database and open it empty; seeding now would bury the loss.
      app.unreadable = marker;
      console.warn(`[storage] the workspace "${app.workspaceId}" opened empty, but this device held ${marker.pages} page(s) in it`);
    } else {
      await app.begin();
    }
    const expired = store.expiredTrash(30, services.clock());
    if (expired.length > 0) void app.purge(expired).catch(() => {});
    return app;
  }

  /**
   * Loads the search index once: its stored texts and every title. Left out of `open`, as
   * at thousands of pages it costs as much as drawing the first page; the search dialog and
   * the background work ask for it.
   */
  loadIndex(): Promise<void> {
    this.indexLoad ??= this.index.load();
    return this.indexLoad;
  }

  /** Runs the derive steps still waiting, then stores every open document's pending writes. */
  async flush(): Promise<void> {
    this.watchers.deriveNow();
    await this.registry.flushAll();
    this.marker?.flush();
  }

  /** Leaves an unreadable workspace behind: seeds the welcome pages as on a first launch. */
  async startFresh(): Promise<void> {
    if (!this.unreadable) return;
    this.unreadable = null;
    if (this.markerStorage) writeMarker(this.markerStorage, this.workspaceId, null);
    await this.begin();
  }

  // Seeds a first launch and starts the marker, but only once the seeded pages are stored,
  // so a crash before that cannot leave a marker over an empty database.
  private async begin(): Promise<void> {
    const first = !this.store.seeded;
    await seedWelcomePages(this.store, this.registry);
    if (!this.markerStorage) return;
    if (first) await this.registry.flushAll();
    this.marker = trackMarker(this.store, this.markerStorage, this.workspaceId);
  }

  /** Creates a page and gives it the default font for new pages; returns its id. */
  createPage(parentId: string | null, title = '', afterId?: string): string {
    return this.store.createPage({ parentId, title, afterId, font: this.services.settings.get().defaultFont }).id;
  }

  /** Moves pages with their descendants, rows and templates to Trash; returns the ids moved. */
  trashPages(ids: readonly string[]): string[] {
    return this.store.deletePages(ids);
  }

  /** Deletes pages for good, with their bodies and search texts. */
  async purge(ids: readonly string[]): Promise<void> {
    const purged = this.store.purgePages(ids);
    this.dbs.purgeHosted(purged);
    this.index.forget(purged);
    // Versions only serve pages that exist; a failure to delete them must not stop the purge.
    this.services.history.deleteVersions(purged).catch(() => {});
    await this.registry.purge(purged.map((id) => `page:${id}`));
  }

  /**
   * Puts a page's body, or a map, back as a version holds it. The current state is saved as a
   * "restore" version first; when that fails, the restore stops and nothing is overwritten.
   */
  async restoreVersion(pageId: string, version: PageVersion): Promise<void> {
    if (isMapVersion(version)) return this.restoreMapVersion(pageId, version);
    const blocks = versionBlocks(version);
    await this.registry.with(`page:${pageId}`, async (doc) => {
      await this.saveRestorePoint(pageId, doc, version);
      const fragment = doc.getXmlFragment('content');
      doc.transact(() => {
        fragment.delete(0, fragment.length);
        appendBlocks(fragment, blocks);
      });
      this.index.setText(pageId, plainText(fragment));
      this.store.applyDerived(pageId, extractReferences(fragment), { touch: true });
    });
  }

  private async restoreMapVersion(pageId: string, version: PageVersion): Promise<void> {
    const maps = await this.services.loadMaps();
    await this.registry.with(`page:${pageId}`, async (doc) => {
      await this.saveRestorePoint(pageId, doc, version);
      // Notes pages deleted for good since the version was taken are not linked again.
      const { links, text } = maps.replace(doc, versionDocument(version), (id) => this.store.getPage(id) !== undefined);
      this.store.setLinks(pageId, links);
      this.index.setText(pageId, text);
      this.store.touch(pageId);
    });
  }

  private async saveRestorePoint(pageId: string, doc: Y.Doc, version: PageVersion): Promise<void> {
    const title = this.store.getPage(pageId)?.title ?? version.title;
    await this.services.history.saveVersion(pageId, doc, title, 'restore');
  }

  /** Takes automatic version snapshots of an open page, as a map view does; returns the stop function. */
  watchVersions(pageId: string, doc: Y.Doc): () => void {
    return watchVersions({ store: this.store, history: this.services.history }, pageId, doc);
  }

  /**
   * Copies a page with its subtree right after it, titled with " (copy)"; a database row is
   * duplicated in its database instead. Returns the copy's id.
   */
  async duplicatePage(id: string): Promise<string> {
    const page = this.store.getPage(id);
    if (!page) throw new Error('Page not found');
    if (page.rowOf !== null) return this.dbs.duplicateRow(id);
    return copySubtree(this.copyTargets(), id, {
      parentId: page.parentId,
      title: `${page.title || 'Untitled'} (copy)`,
      afterId: id,
      asTemplate: false,
    });
  }

  /** Copies a page with its subtree into the workspace templates; returns the template's id. */
  async saveAsTemplate(id: string): Promise<string> {
    return copySubtree(this.copyTargets(), id, { parentId: null, asTemplate: true });
  }

  /** Makes ordinary pages from a workspace template under a parent; returns the new page's id. */
  async useTemplate(templateId: string, parentId: string | null): Promise<string> {
    return copySubtree(this.copyTargets(), templateId, { parentId, asTemplate: false });
  }

  /** The tops of the saved workspace templates, newest first. */
  workspaceTemplates(): PageRecord[] {
    const isTemplate = (id: string | null) => id !== null && this.store.getPage(id)?.templateOf === WORKSPACE_TEMPLATE;
    return this.store
      .templates(WORKSPACE_TEMPLATE)
      .filter((page) => !isTemplate(page.parentId))
      .sort((a, b) => b.createdAt - a.createdAt);
  }

  private copyTargets(): CopyTargets {
    return {
      store: this.store,
      dbs: this.dbs,
      registry: this.registry,
      loadMaps: this.services.loadMaps,
      setText: (id, text) => this.index.setText(id, text),
    };
  }

  /** Fuzzy title match for page pickers. */
  search(query: string, limit = 20): PageRecord[] {
    const text = query.trim();
    if (text === '') return this.store.recent(limit);
    const version = this.store.getVersion();
    if (!this.fuse || this.fuse.version !== version) {
      const candidates = this.store
        .allPages()
        .filter((page) => page.rowOf === null || !this.dbs.isDetached(page.rowOf));
      this.fuse = { version, fuse: new Fuse(candidates, { keys: ['title'], threshold: 0.4, ignoreLocation: true }) };
    }
    return this.fuse.fuse.search(text, { limit }).map((result) => result.item);
  }

  /** Appends the blocks of one page, without their ids, to another, and refreshes the target's links. */
  async copyContent(fromPageId: string, toPageId: string): Promise<void> {
    const blocks = await this.registry.with(`page:${fromPageId}`, (doc) => fragmentToBlocks(doc.getXmlFragment('content')));
    if (blocks.length === 0) return;
    await this.registry.with(`page:${toPageId}`, (doc) => {
      const fragment = doc.getXmlFragment('content');
      appendBlocks(fragment, stripIds(blocks));
      this.store.setLinks(toPageId, extractReferences(fragment).links);
    });
  }

  /** Keeps an open page's derived data and versions up to date; returns the stop function. */
  watchPage(pageId: string, doc: Y.Doc): () => void {
    return this.watchers.watch(pageId, doc);
  }

  /**
   * Starts the search index's load once the first page had its moment, the back-fill after
   * it and the scheduled-backup checks; returns the stop function.
   */
  startBackground(): () => void {
    let hourly: ReturnType<typeof setInterval> | null = null;
    const { settings, toasts, clock } = this.services;
    const check = () => {
      scheduledBackup(this, clock(), settings).then(
        (saved) => {
          if (saved) console.info('[backup] scheduled backup saved');
        },
        () => toasts.show("Couldn't save the scheduled backup. Check Settings › Data.", 6000),
      );
    };
    let live = true;
    const load = setTimeout(() => void this.loadIndex(), INDEX_DELAY);
    // The back-fill compares the stored texts with the pages, so it waits for them.
    const backfill = setTimeout(() => void this.loadIndex().then(() => live && this.index.backfill()), 1500);
    const first = setTimeout(() => {
      check();
      hourly = setInterval(check, 3_600_000);
    }, 20_000);
    return () => {
      live = false;
      clearTimeout(load);
      clearTimeout(backfill);
      clearTimeout(first);
      if (hourly !== null) clearInterval(hourly);
    };
  }

  /** Fires due reminders now and every 15 seconds; returns the stop function. */
  startReminders(): () => void {
    this.fireDueReminders();
    const timer = setInterval(() => this.fireDueReminders(), 15_000);
    this.reminderTimer = timer;
    return () => {
      clearInterval(timer);
      if (this.reminderTimer === timer) this.reminderTimer = null;
    };
  }

  /** The services an editor of that page uses. */
  hostFor(pageId: string): EditorHost {
    const { settings, toasts, comments, files } = this.services;
    return buildEditorHost(
      {
        store: this.store,
        registry: this.registry,
        dbs: this.dbs,
        settings,
        toasts,
        comments,
        files,
        databaseViews: this.databaseViews,
        searchPages: (query, limit) => this.search(query, limit),
        createPage: (parentId, title) => this.createPage(parentId, title),
      },
      pageId,
    );
  }

  private fireDueReminders(): void {
    const { toasts, notifications, clock } = this.services;
    for (const reminder of this.store.dueReminders(clock())) {
      // Another tick or window may have fired it meanwhile; only a real firing is announced.
      if (!this.store.fireReminder(reminder.id)) continue;
      const title = this.store.getPage(reminder.pageId)?.title || 'Untitled';
      const text = `${reminder.label.replace(/^Remind: /, '')} · ${title}`;
      toasts.show(`⏰ ${text}`, 6000);
      notifications.show('Kelpmill reminder', text, () => navigate(pageRoute(reminder.pageId)));
    }
  }
}

function databaseEffects({ toasts, settings }: Services, app: () => AppController | null): DatabaseEffects {
  return {
    toast: (message) => toasts.show(message),
    webhook: async () => {
      throw new Error('Webhook failed: webhooks need a Kelpmill server, which this version doesn’t have');
    },
    openUrl: (url) => openExternal(url),
    copyContent: (from, to) => app()?.copyContent(from, to) ?? Promise.resolve(),
    person: (id) => {
      const actor = app()?.store.actor ?? 'me';
      if (id !== 'me' && id !== actor) return undefined;
      return { id, name: settings.get().name || 'You' };
    },
    pageUrl: (id) => absoluteLink(window.location, id),
  };
}
