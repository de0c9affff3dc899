import { newId } from '../core/ids';
import { requestResult, transactionDone } from '../core/storage';
import { LazyDatabase } from './LazyDatabase';
import { contentTypeFor } from './contentType';

/** The browser database holding stored files, shared by every workspace on the device. */
export const FILES_DATABASE = 'workspace-files';

const FILES_STORE = 'files';

/** The largest file that can be stored: 200 MB. */
export const FILE_LIMIT = 209_715_200;

/** The prefix of an address that names a file stored on this device. */
export const LOCAL_PREFIX = 'local:';

/** One stored file. */
export interface StoredFileRecord {
  readonly blob: Blob;
  readonly name: string;
  readonly type: string;
  readonly size: number;
}

/** A stored file with the id it is kept under. */
export interface ListedFile extends StoredFileRecord {
  readonly id: string;
}

/** What storing a file on this device gives back. */
export interface StoredUpload {
  readonly src: string;
  readonly name: string;
  readonly size: number;
}

/** A displayable address kept alive until the holder lets go of it. */
export interface FileHold {
  readonly url: Promise<string>;
  /** Lets go of the address; the last holder's release revokes it. Safe to call twice. */
  release(): void;
}

/** Makes and revokes displayable addresses for bytes. */
export interface ObjectUrls {
  create(blob: Blob): string;
  revoke(url: string): void;
}

const BROWSER_URLS: ObjectUrls = {
  create: (blob) => URL.createObjectURL(blob),
  revoke: (url) => URL.revokeObjectURL(url),
};

interface Held {
  count: number;
  readonly url: Promise<string>;
}

/**
 * The files users add to pages, kept in the browser database and named by "local:"
 * addresses; displayable addresses are made on demand and revoked once nothing holds them.
 */
export class FileStore {
  private readonly held = new Map<string, Held>();

  private readonly database: LazyDatabase;

  constructor(
    databaseName: string = FILES_DATABASE,
    private readonly urls: ObjectUrls = BROWSER_URLS,
  ) {
    this.database = new LazyDatabase(databaseName, (db) => db.createObjectStore(FILES_STORE));
  }

  /** Stores a file under a fresh id and returns its "local:" address. */
  async uploadFile(file: File): Promise<StoredUpload> {
    if (file.size > FILE_LIMIT) throw new Error('Files must be 200 MB or smaller');
    const id = newId('file');
    await this.putFile(id, { blob: file, name: file.name, type: file.type, size: file.size });
    return { src: LOCAL_PREFIX + id, name: file.name, size: file.size };
  }

  /** Stores bytes as a file, typed by the given type or else by the name's extension. */
  storeBytes(bytes: Uint8Array | Blob, name: string, type = ''): Promise<StoredUpload> {
    const part: BlobPart = bytes instanceof Blob ? bytes : new Uint8Array(bytes);
    return this.uploadFile(new File([part], name, { type: type || contentTypeFor(name) }));
  }

  /** Holds a displayable address for a file: "local:" ones are read from the store, others pass through. */
  hold(src: string): FileHold {
    const id = localId(src);
    if (id === null) return { url: Promise.resolve(src), release: () => {} };
    let entry = this.held.get(id);
    if (!entry) {
      const url = this.readBlob(id).then((blob) => this.urls.create(blob));
      const created: Held = { count: 0, url };
      // A failed read is forgotten, so the file is looked for again once it may be there.
      url.catch(() => {
        if (this.held.get(id) === created) this.held.delete(id);
      });
      entry = created;
      this.held.set(id, entry);
    }
    const current = entry;
    current.count += 1;
    let released = false;
    return {
      url: current.url,
      release: () => {
        if (released) return;
        released = true;
        current.count -= 1;
        if (current.count > 0) return;
        if (this.held.get(id) === current) this.held.delete(id);
        current.url.then((url) => this.urls.revoke(url), () => {});
      },
    };
  }

  /**
   * A displayable address for a file that stays valid for the rest of the run, since the
   * caller never says when it is done (a player or a download link may use it much later);
   * views that can let go use `hold` instead.
   */
  resolveFile(src: string): Promise<string> {
    return this.hold(src).url;
  }

  /** The record behind a "local:" address, or null for other addresses and missing files. */
  async storedFile(src: string): Promise<StoredFileRecord | null> {
    const id = localId(src);
    return id === null ? null : this.readRecord(id);
  }

  /** Every stored file with its id. */
  async listFiles(): Promise<ListedFile[]> {
    const db = await this.database.open();
    const store = db.transaction(FILES_STORE, 'readonly').objectStore(FILES_STORE);
    const [keys, values] = await Promise.all([requestResult(store.getAllKeys()), requestResult(store.getAll())]);
    const listed: ListedFile[] = [];
    keys.forEach((key, at) => {
      const record = asRecord(values[at]);
      if (typeof key === 'string' && record) listed.push({ id: key, ...record });
    });
    return listed;
  }

  /** Writes a record under an id, replacing what was there. */
  async putFile(id: string, record: StoredFileRecord): Promise<void> {
    const db = await this.database.open();
    const tx = db.transaction(FILES_STORE, 'readwrite');
    tx.objectStore(FILES_STORE).put({ blob: record.blob, name: record.name, type: record.type, size: record.size }, id);
    await transactionDone(tx);
  }

  private async readBlob(id: string): Promise<Blob> {
    const record = await this.readRecord(id);
    if (!record) throw new Error('File not found on this device');
    return record.blob;
  }

  private async readRecord(id: string): Promise<StoredFileRecord | null> {
    const db = await this.database.open();
    const store = db.transaction(FILES_STORE, 'readonly').objectStore(FILES_STORE);
    return asRecord(await requestResult(store.get(id)));
  }
}

function localId(src: string): string | null {
  return src.startsWith(LOCAL_PREFIX) ? src.slice(LOCAL_PREFIX.length) : null;
}

// A record that does not hold bytes cannot be shown or exported; it counts as missing.
function asRecord(value: unknown): StoredFileRecord | null {
  if (typeof value !== 'object' || value === null) return null;
  const { blob, name, type, size } = value as Record<string, unknown>;
  if (!(blob instanceof Blob)) return null;
  return {
    blob,
    name: typeof name === 'string' ? name : 'file',
    type: typeof type === 'string' ? type : blob.type,
    size: typeof size === 'number' ? size : blob.size,
  };
}
