import { DOC_INDEX, UPDATES_STORE, requestResult } from './idb';

/** One stored record of a document's log with its key. */
export interface KeyedRecord {
  readonly key: IDBValidKey;
  readonly update: unknown;
}

/** What could be read of one document's log. */
export interface ReadLog {
  /** The records read, in key order. */
  readonly records: readonly KeyedRecord[];
  /** Keys of records that are stored but could not be read. */
  readonly unreadable: readonly IDBValidKey[];
  /** False when not even the keys could be read: the log holds records nobody knows of. */
  readonly complete: boolean;
}

/** How long one read of the log may take before it counts as failed, in milliseconds. */
export const READ_TIMEOUT_MS = 5000;

/** Settles like the request, or rejects after `ms`, aborting the request's transaction. */
function bounded<T>(request: IDBRequest<T>, ms: number): Promise<T> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const timeout = new Promise<never>((_, reject) => {
    timer = setTimeout(() => {
      // A read that never settles would hold its transaction open and block every later write.
      try {
        request.transaction?.abort();
      } catch {
        // Already finished or aborted.
      }
      reject(new Error('IndexedDB read timed out'));
    }, ms);
  });
  return Promise.race([requestResult(request), timeout]).finally(() => clearTimeout(timer));
}

/**
 * Reads every record of one document in key order. A large value lives in a file of its own,
 * and a damaged one fails its read or never answers; then the records are read one by one, so
 * everything else still loads and the unreadable ones are known by key.
 */
export async function readLog(db: IDBDatabase, name: string, timeoutMs = READ_TIMEOUT_MS): Promise<ReadLog> {
  const index = db.transaction(UPDATES_STORE).objectStore(UPDATES_STORE).index(DOC_INDEX);
  const keysRequest = index.getAllKeys(name);
  const valuesRequest = index.getAll(name) as IDBRequest<({ update?: unknown } | undefined)[]>;
  try {
    const [keys, values] = await Promise.all([bounded(keysRequest, timeoutMs), bounded(valuesRequest, timeoutMs)]);
    if (keys.length === values.length) {
      return { records: keys.map((key, i) => ({ key, update: values[i]?.update })), unreadable: [], complete: true };
    }
  } catch {
    // Read them one at a time below.
  }
  let keys: IDBValidKey[];
  try {
    keys = await bounded(db.transaction(UPDATES_STORE).objectStore(UPDATES_STORE).index(DOC_INDEX).getAllKeys(name), timeoutMs);
  } catch {
    return { records: [], unreadable: [], complete: false };
  }
  const read = await Promise.all(
    keys.map((key) =>
      bounded(db.transaction(UPDATES_STORE).objectStore(UPDATES_STORE).get(key), timeoutMs).then(
        // A record deleted since the keys were read is simply no longer there.
        (record: { update?: unknown } | undefined) => (record ? { key, update: record.update } : undefined),
        () => null,
      ),
    ),
  );
  return {
    records: read.filter((record) => record !== null && record !== undefined),
    unreadable: keys.filter((_, i) => read[i] === null),
    complete: true,
  };
}
