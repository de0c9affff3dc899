/** The object store holding every document's update log. */
export const UPDATES_STORE = 'updates';

/** The index over `doc` that reads one document's records in key order. */
export const DOC_INDEX = 'doc';

/** One stored record: a document name and the bytes of one Yjs update. */
export interface UpdateRecord {
  readonly doc: string;
  readonly update: Uint8Array;
}

/** Resolves with a request's result, rejects with its error. */
export function requestResult<T>(request: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error ?? new Error('IndexedDB request failed'));
  });
}

/** Resolves once a transaction has committed; rejects when it fails or is aborted. */
export function transactionDone(tx: IDBTransaction): Promise<void> {
  return new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onerror = () => reject(tx.error ?? new Error('IndexedDB transaction failed'));
    tx.onabort = () => reject(tx.error ?? new Error('IndexedDB transaction aborted'));
  });
}

/** Opens the update database at version 1, creating its store and index on first use. */
export function openUpdateDatabase(name: string): Promise<IDBDatabase> {
  const request = indexedDB.open(name, 1);
  request.onupgradeneeded = () => {
    const store = request.result.createObjectStore(UPDATES_STORE, { autoIncrement: true });
    store.createIndex(DOC_INDEX, 'doc', { unique: false });
  };
  return requestResult(request);
}

/** Deletes every record of one document inside an open read-write transaction, except the kept keys. */
export function deleteDocRecords(store: IDBObjectStore, name: string, then?: () => void, keep: ReadonlySet<IDBValidKey> = new Set()): void {
  const keys = store.index(DOC_INDEX).getAllKeys(name);
  keys.onsuccess = () => {
    for (const key of keys.result) if (!keep.has(key)) store.delete(key);
    then?.();
  };
}
