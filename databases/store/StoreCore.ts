import * as Y from 'yjs';
import type { PageRecord, WorkspaceStore } from '../../core/workspace';
import type { AutomationRecord, DatabaseRecord, ViewRecord } from '../schema';
import type { PropertyRecord, RowRecord } from '../values';
import { byOrder } from './orderKey';

interface CachedDatabase {
  readonly record: DatabaseRecord;
  readonly hostTitle: string | undefined;
  readonly hostIcon: string | null | undefined;
}

/** The records each nested map of an entry holds. */
export interface RecordOf {
  readonly properties: PropertyRecord;
  readonly views: ViewRecord;
  readonly automations: AutomationRecord;
}

/** A record as it was, kept so an undo can write it back. */
export type SavedRecord =
  | { readonly dbId: string; readonly key: 'properties'; readonly record: PropertyRecord }
  | { readonly dbId: string; readonly key: 'views'; readonly record: ViewRecord };

interface CachedRows {
  readonly version: number;
  readonly pages: readonly PageRecord[];
  readonly rows: readonly RowRecord[];
}

const freeze = <T>(value: T): T => (import.meta.env.DEV ? Object.freeze(value) : value);

function values<T>(map: unknown): T[] {
  return map instanceof Y.Map ? ([...map.values()] as T[]) : [];
}

/**
 * The store's access to the "databases" map: the entries, the cached database and row records,
 * and the low-level writes, each of which drops the cached record it makes stale at once, so a
 * read later in the same transaction sees it.
 */
export class StoreCore {
  readonly doc: Y.Doc;
  readonly map: Y.Map<unknown>;
  private readonly records = new Map<string, CachedDatabase>();
  private readonly rowLists = new Map<string, CachedRows>();
  private readonly rowRecords = new WeakMap<PageRecord, RowRecord>();

  constructor(
    readonly workspace: WorkspaceStore,
    readonly origin: object,
  ) {
    this.doc = workspace.doc;
    this.map = this.doc.getMap('databases');
    this.map.observeDeep(this.onChange);
  }

  /** Stops following the document. */
  dispose(): void {
    this.map.unobserveDeep(this.onChange);
  }

  /** Runs a write as one transaction of the shared document. */
  transact<T>(change: () => T): T {
    let result: T | undefined;
    this.doc.transact(() => {
      result = change();
    }, this.origin);
    return result as T;
  }

  /** The entry of a database; fails for an unknown id. */
  dbMap(id: string): Y.Map<unknown> {
    const entry = this.map.get(id);
    if (!(entry instanceof Y.Map)) throw new Error(`Unknown database ${id}`);
    return entry;
  }

  /** One of the nested maps of an entry, made when a damaged entry lacks it. */
  nested(id: string, key: 'properties' | 'views' | 'automations' | 'counters'): Y.Map<unknown> {
    const entry = this.dbMap(id);
    const map = entry.get(key);
    if (map instanceof Y.Map) return map;
    const made = new Y.Map<unknown>();
    entry.set(key, made);
    return made;
  }

  /** A property record; fails for an unknown database or property. */
  prop(dbId: string, propId: string): PropertyRecord {
    const record = this.nested(dbId, 'properties').get(propId) as PropertyRecord | undefined;
    if (!record) throw new Error(`Unknown property ${propId}`);
    return record;
  }

  /** The database record, cached until its entry or its host page's title or icon changes. */
  database(id: string): DatabaseRecord | undefined {
    const entry = this.map.get(id);
    if (!(entry instanceof Y.Map)) return undefined;
    const host = this.workspace.getPage(String(entry.get('hostPageId')));
    const cached = this.records.get(id);
    if (cached && cached.hostTitle === host?.title && cached.hostIcon === host?.icon) return cached.record;
    const inline = entry.get('inline') === true;
    const name = entry.get('name');
    const icon = entry.get('icon');
    const record: DatabaseRecord = freeze({
      id,
      name: inline ? (typeof name === 'string' ? name : '') : (host?.title ?? ''),
      hostPageId: String(entry.get('hostPageId') ?? ''),
      inline,
      detached: inline && entry.get('detached') === true,
      icon: inline ? (typeof icon === 'string' ? icon : null) : (host?.icon ?? null),
      properties: freeze(values<PropertyRecord>(entry.get('properties')).sort(byOrder)),
      views: freeze(values<ViewRecord>(entry.get('views')).sort(byOrder)),
      automations: freeze(values<AutomationRecord>(entry.get('automations'))),
    });
    this.records.set(id, { record, hostTitle: host?.title, hostIcon: host?.icon });
    return record;
  }

  /** The database record; fails for an unknown id. */
  databaseOrThrow(id: string): DatabaseRecord {
    const db = this.database(id);
    if (!db) throw new Error(`Unknown database ${id}`);
    return db;
  }

  /** Writes a plain record into one of an entry's nested maps, frozen so no reader can change it. */
  put<K extends keyof RecordOf>(dbId: string, key: K, record: RecordOf[K]): void {
    this.nested(dbId, key).set(record.id, freeze(record));
    this.records.delete(dbId);
  }

  /** Removes a record from one of an entry's nested maps. */
  remove(dbId: string, key: keyof RecordOf, id: string): void {
    this.nested(dbId, key).delete(id);
    this.records.delete(dbId);
  }

  /** Writes a top-level field of an entry. */
  setField(dbId: string, key: string, value: unknown): void {
    this.dbMap(dbId).set(key, value);
    this.records.delete(dbId);
  }

  /** The row record of a page snapshot, the same object while the snapshot is unchanged. */
  toRow(page: PageRecord): RowRecord {
    let row = this.rowRecords.get(page);
    if (!row) {
      row = freeze({
        id: page.id,
        databaseId: page.rowOf ?? page.templateOf ?? '',
        title: page.title,
        icon: page.icon,
        cover: page.cover,
        createdAt: page.createdAt,
        updatedAt: page.updatedAt,
        createdBy: page.createdBy,
        editedBy: page.editedBy,
        values: page.props,
      });
      this.rowRecords.set(page, row);
    }
    return row;
  }

  /** The row record of a live row or template page. */
  row(pageId: string): RowRecord | undefined {
    const page = this.workspace.getPage(pageId);
    if (!page || page.deletedAt !== null || (page.rowOf === null && page.templateOf === null)) return undefined;
    return this.toRow(page);
  }

  /** A database's rows in manual order, the same list until the workspace changes. */
  rows(dbId: string): readonly RowRecord[] {
    const version = this.workspace.getVersion();
    const cached = this.rowLists.get(dbId);
    if (cached && cached.version === version) return cached.rows;
    const pages = this.workspace.rows(dbId);
    // Pages at the same place as last time are mostly the same snapshots: comparing them by
    // position is cheaper than looking each one up.
    const fresh = pages.map((page, i) => (cached?.pages[i] === page ? (cached.rows[i] as RowRecord) : this.toRow(page)));
    // An edit elsewhere in the workspace leaves the list itself the same object, so views can
    // tell that nothing they show has changed.
    const same = cached !== undefined && cached.rows.length === fresh.length && fresh.every((row, i) => row === cached.rows[i]);
    const rows = same ? cached.rows : fresh;
    this.rowLists.set(dbId, { version, pages, rows });
    return rows;
  }

  /** Forgets a database's row list, after a write the workspace version does not show yet. */
  forgetRows(dbId: string): void {
    const cached = this.rowLists.get(dbId);
    // The old list stays as the starting point of the next one.
    if (cached) this.rowLists.set(dbId, { ...cached, version: -1 });
  }

  /** The rows and templates of a database: everything whose values follow its schema. */
  rowsAndTemplates(dbId: string): RowRecord[] {
    return [...this.rows(dbId), ...this.workspace.templates(dbId).map((page) => this.toRow(page))];
  }

  private readonly onChange = (events: Y.YEvent<Y.AbstractType<unknown>>[]): void => {
    for (const event of events) {
      if (event.target === this.map) for (const id of (event as Y.YMapEvent<unknown>).keysChanged) this.records.delete(id);
      else if (typeof event.path[0] === 'string') this.records.delete(event.path[0]);
    }
  };
}
