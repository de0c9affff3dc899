import { requestResult, transactionDone } from '../core/storage';
import { LazyDatabase } from './LazyDatabase';

/** The browser database holding saved backups, shared by every workspace on the device. */
export const BACKUPS_DATABASE = 'workspace-backups';

const BACKUPS_STORE = 'backups';

/** One saved backup. */
export interface BackupRecord {
  readonly id: number;
  readonly at: number;
  readonly size: number;
  /** The archive, typed "application/zip". */
  readonly data: Blob;
}

/** The saved backups of this device, newest first. */
export class BackupStore {

  private readonly database: LazyDatabase;

  constructor(databaseName: string = BACKUPS_DATABASE) {
    this.database = new LazyDatabase(databaseName, (db) => db.createObjectStore(BACKUPS_STORE, { keyPath: 'id', autoIncrement: true }));
  }

  /** Saves an archive taken at `at`; returns its record. */
  async add(at: number, archive: Uint8Array): Promise<BackupRecord> {
    const data = new Blob([archive as Uint8Array<ArrayBuffer>], { type: 'application/zip' });
    const tx = (await this.database.open()).transaction(BACKUPS_STORE, 'readwrite');
    const id = await requestResult(tx.objectStore(BACKUPS_STORE).add({ at, size: archive.length, data }));
    await transactionDone(tx);
    return { id: Number(id), at, size: archive.length, data };
  }

  /** Every saved backup, newest first. */
  async list(): Promise<BackupRecord[]> {
    const store = (await this.database.open()).transaction(BACKUPS_STORE, 'readonly').objectStore(BACKUPS_STORE);
    const records = (await requestResult(store.getAll())) as unknown[];
    return records.filter(isBackup).sort((a, b) => b.at - a.at || b.id - a.id);
  }

  /** Deletes one backup. */
  async delete(id: number): Promise<void> {
    const tx = (await this.database.open()).transaction(BACKUPS_STORE, 'readwrite');
    tx.objectStore(BACKUPS_STORE).delete(id);
    await transactionDone(tx);
  }

  /** Deletes all but the newest `keep` (at least one), never those in `spare`. */
  async prune(keep: number, spare: ReadonlySet<number> = new Set()): Promise<void> {
    const old = (await this.list()).slice(Math.max(1, keep)).filter((backup) => !spare.has(backup.id));
    if (old.length === 0) return;
    const tx = (await this.database.open()).transaction(BACKUPS_STORE, 'readwrite');
    for (const backup of old) tx.objectStore(BACKUPS_STORE).delete(backup.id);
    await transactionDone(tx);
  }
}

function isBackup(value: unknown): value is BackupRecord {
  if (typeof value !== 'object' || value === null) return false;
  const { id, at, size, data } = value as Record<string, unknown>;
  return typeof id === 'number' && typeof at === 'number' && typeof size === 'number' && data instanceof Blob;
}
