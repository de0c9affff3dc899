import { openUpdateDatabase } from './idb';
import { READ_TIMEOUT_MS, readLog, type ReadLog } from './readLog';

/** The database of the local workspace's documents. */
export const LOCAL_WORKSPACE_DB = 'workspace';

/** Reads a launch starts before the interface's code has run: a database's connection and some logs. */
export interface EarlyRead {
  readonly dbName: string;
  readonly connection: Promise<IDBDatabase>;
  /** Each document's log as read at launch, before anything could be written to it. */
  readonly logs: ReadonlyMap<string, Promise<ReadLog>>;
}

/**
 * Opens the database and starts reading the documents' logs at once, so the reads run while
 * the rest of the code loads; null without IndexedDB. Failures surface where they are used.
 */
export function startEarlyRead(dbName: string, docs: readonly string[]): EarlyRead | null {
  if (typeof indexedDB === 'undefined') return null;
  // Asked for now, not in a later microtask: that would wait until the whole entry module has
  // run. Where opening throws at once, the launch must still run to say so.
  let connection: Promise<IDBDatabase>;
  try {
    connection = openUpdateDatabase(dbName);
  } catch (error) {
    connection = Promise.reject(error instanceof Error ? error : new Error(String(error)));
  }
  const logs = new Map(docs.map((doc) => [doc, connection.then((db) => readLog(db, doc, READ_TIMEOUT_MS))] as const));
  // Unwaited until the persistence takes them, they must not count as unhandled meanwhile.
  connection.catch(() => {});
  for (const log of logs.values()) log.catch(() => {});
  return { dbName, connection, logs };
}
