import { DOC_INDEX, UPDATES_STORE, openUpdateDatabase, requestResult, transactionDone } from './idb';

let databases = 0;

/** A database name no other test uses. */
export function freshDbName(): string {
  databases += 1;
  return `test-${databases}-${Math.random().toString(36).slice(2)}`;
}

/** The raw `update` values stored for one document, in key order. */
export async function storedUpdates(dbName: string, doc: string): Promise<unknown[]> {
  const db = await openUpdateDatabase(dbName);
  try {
    const index = db.transaction(UPDATES_STORE).objectStore(UPDATES_STORE).index(DOC_INDEX);
    const records = await requestResult<{ update: unknown }[]>(index.getAll(doc));
    return records.map((record) => record.update);
  } finally {
    db.close();
  }
}

/** Appends raw records to a document's log, bypassing the persistence, as damage would. */
export async function appendRaw(dbName: string, doc: string, updates: readonly unknown[]): Promise<void> {
  const db = await openUpdateDatabase(dbName);
  try {
    const tx = db.transaction(UPDATES_STORE, 'readwrite');
    for (const update of updates) tx.objectStore(UPDATES_STORE).add({ doc, update });
    await transactionDone(tx);
  } finally {
    db.close();
  }
}
