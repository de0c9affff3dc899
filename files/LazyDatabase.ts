import { requestResult } from '../core/storage';

/**
 * A browser database opened at version 1 on first use and kept open; a failed open is
 * forgotten so the next use tries again, and another tab's upgrade closes it.
 */
export class LazyDatabase {
  private database: Promise<IDBDatabase> | null = null;

  constructor(
    private readonly name: string,
    private readonly create: (db: IDBDatabase) => void,
  ) {}

  /** The open database. */
  open(): Promise<IDBDatabase> {
    if (!this.database) {
      const request = indexedDB.open(this.name, 1);
      request.onupgradeneeded = () => this.create(request.result);
      const opened = requestResult(request).then((db) => {
        db.onversionchange = () => {
          db.close();
          if (this.database === opened) this.database = null;
        };
        return db;
      });
      opened.catch(() => {
        if (this.database === opened) this.database = null;
      });
      this.database = opened;
    }
    return this.database;
  }
}
