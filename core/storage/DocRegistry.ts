import * as Y from 'yjs';
import type { Persistence, PersistenceFactory, StoredDoc } from './persistence';

/** How long a document stays open after its last handle is released, in milliseconds. */
export const GRACE_MS = 30_000;

/** A counted borrow of an open document. */
export interface DocHandle {
  /** The shared document, usable at once by callers that can work before the stored state is in. */
  readonly doc: Y.Doc;
  /** Completes with the document once its stored updates have been applied. */
  readonly ready: Promise<Y.Doc>;
  /** Gives the handle back; a second call does nothing. */
  release(): void;
}

/** Called whenever a document is opened; a function it returns is called when that document closes. */
export type OpenHook = (name: string, doc: Y.Doc) => (() => void) | void;

interface Entry {
  readonly name: string;
  readonly doc: Y.Doc;
  readonly persistence: Persistence;
  readonly ready: Promise<Y.Doc>;
  loaded: boolean;
  refs: number;
  timer: ReturnType<typeof setTimeout> | null;
  closer: (() => void) | null;
}

/** Opens each shared document at most once, lends it through counted handles and closes it after a grace period. */
export class DocRegistry {
  /** The open hook, or null. */
  onOpen: OpenHook | null = null;
  private readonly entries = new Map<string, Entry>();

  constructor(
    private readonly factory: PersistenceFactory,
    readonly graceMs: number = GRACE_MS,
  ) {}

  /** Opens the document if needed, cancels a pending close and counts one more handle. */
  acquire(name: string): DocHandle {
    const entry = this.entries.get(name) ?? this.openEntry(name);
    this.cancelTimer(entry);
    entry.refs += 1;
    let released = false;
    return {
      doc: entry.doc,
      ready: entry.ready,
      release: () => {
        if (released) return;
        released = true;
        // A handle from before a purge or restore must not count against a document opened since.
        if (this.entries.get(name) !== entry) return;
        entry.refs -= 1;
        if (entry.refs === 0) entry.timer = setTimeout(() => this.closeEntry(entry), this.graceMs);
      },
    };
  }

  /** Runs `work` on the loaded document while holding a handle, releasing it in every case. */
  async with<T>(name: string, work: (doc: Y.Doc) => T | Promise<T>): Promise<T> {
    const handle = this.acquire(name);
    try {
      return await work(await handle.ready);
    } finally {
      handle.release();
    }
  }

  /** Waits until every open document has finished its pending writes. */
  async flushAll(): Promise<void> {
    await Promise.all([...this.entries.values()].map((entry) => entry.persistence.flush()));
  }

  /** Closes the named documents even with handles out, then deletes their stored records. */
  async purge(names: readonly string[]): Promise<void> {
    const open = names.flatMap((name) => this.entries.get(name) ?? []);
    await Promise.all(open.map((entry) => this.shut(entry)));
    await this.factory.clear?.(names);
  }

  /** The names of the stored documents, or of the open ones when the store cannot list. */
  async storedDocs(): Promise<string[]> {
    if (!this.factory.list) return this.openNames();
    // Writes still gathering belong to the store already: a new document is listed at once.
    await this.flushAll();
    return this.factory.list();
  }

  /** Replaces the whole store with the given documents, after flushing and closing every open one. */
  async replaceAll(entries: readonly StoredDoc[]): Promise<void> {
    if (!this.factory.replaceAll) throw new Error('This storage cannot be restored');
    await this.flushAll();
    await this.destroyAll();
    await this.factory.replaceAll(entries);
  }

  /** Whether the document is open. */
  isOpen(name: string): boolean {
    return this.entries.has(name);
  }

  /** The open document once its stored updates have been applied, else null; borrows nothing. */
  loaded(name: string): Y.Doc | null {
    const entry = this.entries.get(name);
    return entry?.loaded ? entry.doc : null;
  }

  /** The names of the open documents. */
  openNames(): string[] {
    return [...this.entries.keys()];
  }

  /** Closes the document now, but only when no handle is out. */
  close(name: string): void {
    const entry = this.entries.get(name);
    if (entry && entry.refs === 0) this.closeEntry(entry);
  }

  /** Closes every open document, waiting for their persistence to finish. */
  async destroyAll(): Promise<void> {
    await Promise.all([...this.entries.values()].map((entry) => this.shut(entry)));
  }

  private openEntry(name: string): Entry {
    const doc = new Y.Doc({ guid: name });
    const persistence = this.factory.open(name, doc);
    const ready = persistence.whenSynced.then(() => {
      entry.loaded = true;
      return doc;
    });
    // Callers that never wait for `ready` must not leave a failed load unhandled.
    ready.catch(() => {});
    const entry: Entry = { name, doc, persistence, ready, loaded: false, refs: 0, timer: null, closer: null };
    this.entries.set(name, entry);
    entry.closer = this.onOpen?.(name, doc) ?? null;
    return entry;
  }

  private cancelTimer(entry: Entry): void {
    if (entry.timer !== null) clearTimeout(entry.timer);
    entry.timer = null;
  }

  /** Forgets the entry and calls its closer; the caller finishes persistence and document. */
  private forget(entry: Entry): void {
    if (this.entries.get(entry.name) !== entry) return;
    this.cancelTimer(entry);
    this.entries.delete(entry.name);
    entry.closer?.();
  }

  private closeEntry(entry: Entry): void {
    if (this.entries.get(entry.name) !== entry || entry.refs > 0) return;
    this.forget(entry);
    void entry.persistence.destroy();
    entry.doc.destroy();
  }

  private async shut(entry: Entry): Promise<void> {
    this.forget(entry);
    await entry.persistence.destroy();
    entry.doc.destroy();
  }
}
