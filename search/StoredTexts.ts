/** A page's plain text as the search keeps it, with the time it was taken. */
export interface TextRecord {
  readonly id: string;
  readonly text: string;
  readonly at: number;
}

/** Where page texts are kept between runs; a cache, so every failure may be ignored. */
export interface TextCache {
  readAll(): Promise<TextRecord[]>;
  put(record: TextRecord): Promise<void>;
  delete(ids: readonly string[]): Promise<void>;
  /** Forgets every text. */
  clear(): Promise<void>;
}

/** The browser database of page texts, shared by the workspaces of this device. */
export const SEARCH_DATABASE = 'workspace-search';
const TEXTS = 'texts';

function done<T>(request: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error ?? new Error('IndexedDB request failed'));
  });
}

/** The page texts in the browser database, opened on first use. */
export class StoredTexts implements TextCache {
  private db: Promise<IDBDatabase> | null = null;

  constructor(private readonly name = SEARCH_DATABASE) {}

  async readAll(): Promise<TextRecord[]> {
    const db = await this.open();
    return done(db.transaction(TEXTS).objectStore(TEXTS).getAll() as IDBRequest<TextRecord[]>);
  }

  async put(record: TextRecord): Promise<void> {
    const db = await this.open();
    await done(db.transaction(TEXTS, 'readwrite').objectStore(TEXTS).put(record));
  }

  async delete(ids: readonly string[]): Promise<void> {
    if (ids.length === 0) return;
    const db = await this.open();
    const store = db.transaction(TEXTS, 'readwrite').objectStore(TEXTS);
    await Promise.all(ids.map((id) => done(store.delete(id))));
  }

  async clear(): Promise<void> {
    const db = await this.open();
    await done(db.transaction(TEXTS, 'readwrite').objectStore(TEXTS).clear());
  }

  private open(): Promise<IDBDatabase> {
    this.db ??= new Promise<IDBDatabase>((resolve, reject) => {
      const request = indexedDB.open(this.name, 1);
      request.onupgradeneeded = () => request.result.createObjectStore(TEXTS, { keyPath: 'id' });
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error ?? new Error('The search database could not be opened'));
    });
    // A failed open is retried at the next use rather than remembered.
    this.db.catch(() => (this.db = null));
    return this.db;
  }
}
