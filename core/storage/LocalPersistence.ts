import * as Y from 'yjs';
import { DOC_INDEX, UPDATES_STORE, deleteDocRecords, openUpdateDatabase, transactionDone, type UpdateRecord } from './idb';
import { READ_TIMEOUT_MS, readLog, type ReadLog } from './readLog';
import type { EarlyRead } from './earlyRead';
import { unloadedChanges } from './unloadedChanges';
import type { DamageCallback, Persistence, PersistenceFactory, StoredDoc } from './persistence';

// Records may come back from another realm's structured clone (a test DOM, an extension), where
// `instanceof Uint8Array` is false for a perfectly good update.
function isBytes(value: unknown): value is Uint8Array {
  return Object.prototype.toString.call(value) === '[object Uint8Array]';
}

/** Records a document may hold before its log is compacted into one full-state record. */
export const COMPACTION_THRESHOLD = 300;

const ignore = (): void => {};

/** Waits until every promise in the set, including ones added meanwhile, has settled. */
async function drain(pending: Set<Promise<void>>): Promise<void> {
  while (pending.size > 0) await Promise.allSettled([...pending]);
}

/**
 * Stores every document as an append-only log of Yjs updates in one IndexedDB database,
 * sharing a single connection among all documents it opens.
 */
export class LocalPersistence implements PersistenceFactory {
  private connection: Promise<IDBDatabase> | null = null;
  /** Documents closed but still writing, so a reopen or a clear comes after their last write. */
  private readonly closing = new Map<string, Promise<void>>();
  private readonly earlyLogs: Map<string, Promise<ReadLog>>;

  constructor(
    readonly dbName: string,
    readonly onDamage: DamageCallback = ignore,
    /** How long one read of a log may take before its records are read one by one. */
    readonly readTimeoutMs: number = READ_TIMEOUT_MS,
    /** Reads started at launch; used only when they are of this database. */
    early: EarlyRead | null = null,
  ) {
    const own = early?.dbName === dbName ? early : null;
    if (own) this.connection = own.connection;
    this.earlyLogs = new Map(own?.logs);
  }

  /** The persistence of one document; its load starts at once. */
  open(name: string, doc: Y.Doc): Persistence {
    return new DocLog(this, name, doc);
  }

  /** In one transaction, deletes every record of each name. */
  async clear(names: readonly string[]): Promise<void> {
    await this.settled(names);
    const tx = (await this.database()).transaction(UPDATES_STORE, 'readwrite');
    const store = tx.objectStore(UPDATES_STORE);
    for (const name of names) deleteDocRecords(store, name);
    await transactionDone(tx);
  }

  /** The distinct document names that have records, in index order. */
  async list(): Promise<string[]> {
    const index = (await this.database()).transaction(UPDATES_STORE).objectStore(UPDATES_STORE).index(DOC_INDEX);
    const names: string[] = [];
    await new Promise<void>((resolve, reject) => {
      const cursor = index.openKeyCursor(null, 'nextunique');
      cursor.onsuccess = () => {
        const current = cursor.result;
        if (!current) return resolve();
        names.push(String(current.key));
        current.continue();
      };
      cursor.onerror = () => reject(cursor.error ?? new Error('IndexedDB cursor failed'));
    });
    return names;
  }

  /** In one transaction, empties the store and adds one record per document. */
  async replaceAll(entries: readonly StoredDoc[]): Promise<void> {
    await this.settled([...this.closing.keys()]);
    const tx = (await this.database()).transaction(UPDATES_STORE, 'readwrite');
    const store = tx.objectStore(UPDATES_STORE);
    store.clear();
    for (const [doc, update] of entries) store.add({ doc, update } satisfies UpdateRecord);
    await transactionDone(tx);
  }

  /** The shared connection, opened on first use; a failure is kept, never retried. */
  database(): Promise<IDBDatabase> {
    this.connection ??= openUpdateDatabase(this.dbName);
    return this.connection;
  }

  /** The log read at launch for the document, handed out once: any later load reads it anew. */
  takeEarlyLog(name: string): Promise<ReadLog> | null {
    const log = this.earlyLogs.get(name) ?? null;
    this.earlyLogs.delete(name);
    return log;
  }

  /** Remembers a closed document's last writes until they have settled. */
  noteClosing(name: string, done: Promise<void>): void {
    this.closing.set(name, done);
    void done.then(() => {
      if (this.closing.get(name) === done) this.closing.delete(name);
    });
  }

  /** Waits for the last writes of closed documents among the names. */
  async settled(names: readonly string[]): Promise<void> {
    await Promise.all(names.map((name) => this.closing.get(name)));
  }
}

/** The update log of one document. */
class DocLog implements Persistence {
  readonly whenSynced: Promise<void>;
  private readonly pending = new Set<Promise<void>>();
  private loaded = false;
  private destroyed: Promise<void> | null = null;
  private count = 0;
  private compacting = false;
  /** Updates seen so far; a failed write is remembered by its number until a full state covers it. */
  private seq = 0;
  private storedUpTo = 0;
  private unstored = 0;
  /** Updates not yet handed to the database, written together when the write on its way ends. */
  private queue: Uint8Array[] = [];
  private writing = false;
  /** Keys of stored records that could not be applied; compaction leaves them in place. */
  private kept: ReadonlySet<IDBValidKey> = new Set();
  private compactable = true;

  constructor(
    private readonly owner: LocalPersistence,
    private readonly name: string,
    private readonly doc: Y.Doc,
  ) {
    doc.on('update', this.onUpdate);
    this.whenSynced = this.load();
    this.whenSynced.catch(ignore);
  }

  flush(): Promise<void> {
    return this.settle();
  }

  destroy(): Promise<void> {
    if (!this.destroyed) {
      this.doc.off('update', this.onUpdate);
      this.destroyed = this.settle();
      this.owner.noteClosing(this.name, this.destroyed);
    }
    return this.destroyed;
  }

  private async load(): Promise<void> {
    const early = this.owner.takeEarlyLog(this.name);
    await this.owner.settled([this.name]);
    const db = await this.owner.database();
    // Appends created before the read are among its records; later ones are not. A read made
    // at launch came before any append.
    const countAtRead = early ? 0 : this.count;
    const log = await (early ?? readLog(db, this.name, this.owner.readTimeoutMs));
    const damaged = [...log.unreadable];
    // The stored state is never written back; unheard, it is not even encoded as an update.
    this.doc.off('update', this.onUpdate);
    try {
      // Not local: views treat the stored state like a remote change.
      Y.transact(
        this.doc,
        () => {
          for (const record of log.records) {
            try {
              if (!isBytes(record.update)) throw new TypeError('not an update');
              Y.applyUpdate(this.doc, record.update, this);
            } catch {
              damaged.push(record.key);
            }
          }
        },
        this,
        false,
      );
    } finally {
      if (!this.destroyed) this.doc.on('update', this.onUpdate);
    }
    const unloaded = unloadedChanges(this.doc);
    // What could not be applied stays stored beside the compacted state, for a repair or a
    // backup to use. Changes waiting on missing ones need no such care: a full-state update
    // carries them along.
    this.kept = new Set(damaged);
    this.compactable = log.complete;
    this.count = log.records.length + log.unreadable.length - this.kept.size + this.count - countAtRead;
    this.loaded = true;
    const skipped = damaged.length;
    if (skipped > 0) console.warn(`[storage] skipped ${skipped} damaged update(s) in "${this.name}"`);
    if (skipped > 0 || unloaded > 0 || !log.complete) this.owner.onDamage(this.name, { skipped, unloaded, unreadable: !log.complete });
  }

  // An update is written at once unless a write is on its way; those that come meanwhile gather
  // into the next write, sent as that one ends. A browser commits only about a hundred transactions
  // a second, so one per keystroke would fall behind fast typing, and a write held back for a timer
  // is left to the page's last moment, where the browser often drops it (a reload right after a paste).
  private readonly onUpdate = (update: Uint8Array): void => {
    this.seq += 1;
    this.queue.push(update);
    if (!this.writing) this.writeGathered();
  };

  private writeGathered(): void {
    const write = this.writeQueued();
    if (!write) return;
    this.writing = true;
    this.track(
      write.finally(() => {
        this.writing = false;
        this.writeGathered();
      }),
    );
  }

  /**
   * Writes the queued updates merged into one record at once. Writes do not wait for each other:
   * the database keeps their order, and a page going away must not leave one behind a write in flight.
   */
  private writeQueued(): Promise<void> | null {
    if (this.queue.length === 0) return null;
    const updates = this.queue;
    this.queue = [];
    const seq = this.seq;
    const write = this.append(updates.length === 1 ? updates[0]! : Y.mergeUpdates(updates)).then(
      () => this.compactPastThreshold(),
      () => {
        this.writeFailed(seq);
        this.compactPastThreshold();
      },
    );
    this.track(write);
    return write;
  }

  private async append(update: Uint8Array): Promise<void> {
    const tx = (await this.owner.database()).transaction(UPDATES_STORE, 'readwrite');
    tx.objectStore(UPDATES_STORE).add({ doc: this.name, update } satisfies UpdateRecord);
    // Asked for now rather than when this task ends, so a page going away still commits it.
    tx.commit();
    this.count += 1;
    await transactionDone(tx);
  }

  private compactPastThreshold(): void {
    if (this.count > COMPACTION_THRESHOLD && !this.compacting) void this.compact();
  }

  /** Replaces the document's records by one full-state record; never rejects. */
  private compact(): Promise<void> {
    // Before the log is applied, the document's state would not include it; a log whose keys
    // could not be read may hold records that only a delete of everything would reach.
    if (!this.loaded || !this.compactable) return Promise.resolve();
    this.compacting = true;
    let countBefore = 0;
    let covered = 0;
    const run = this.owner
      .database()
      .then((db) => {
        const tx = db.transaction(UPDATES_STORE, 'readwrite');
        const store = tx.objectStore(UPDATES_STORE);
        // Encoded as the transaction is created: earlier appends are deleted by it and included
        // in the state, later ones land after the new record.
        const update = Y.encodeStateAsUpdate(this.doc);
        countBefore = this.count;
        covered = this.seq;
        deleteDocRecords(store, this.name, () => store.add({ doc: this.name, update } satisfies UpdateRecord), this.kept);
        return transactionDone(tx);
      })
      .then(() => {
        this.count = this.count - countBefore + 1;
        this.storedUpTo = Math.max(this.storedUpTo, covered);
        if (this.unstored <= this.storedUpTo) this.unstored = 0;
      }, ignore)
      .finally(() => {
        this.compacting = false;
      });
    this.track(run);
    return run;
  }

  private writeFailed(seq: number): void {
    if (seq > this.storedUpTo) this.unstored = Math.max(this.unstored, seq);
  }

  /**
   * Waits for the load and every pending write; an update whose own write failed is then stored
   * inside a full state, so it is on disk before the document goes away.
   */
  private async settle(): Promise<void> {
    await this.whenSynced.catch(ignore);
    // Sent beside a write on its way, not after it: the page may be going away.
    this.writeQueued();
    await drain(this.pending);
    if (this.unstored > 0) {
      await this.compact();
      await drain(this.pending);
    }
  }

  private track(work: Promise<void>): void {
    this.pending.add(work);
    void work.finally(() => this.pending.delete(work));
  }
}
