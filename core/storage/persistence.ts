import type * as Y from 'yjs';

/** The stored side of one open document: its log is replayed on open and appended to on every change. */
export interface Persistence {
  /** Completes once the stored log has been applied to the document. */
  readonly whenSynced: Promise<void>;
  /** Waits for the load, then until every pending write has settled. */
  flush(): Promise<void>;
  /** Stops recording the document and waits for its pending writes to settle. */
  destroy(): Promise<void>;
}

/** One document's stored state as a name and a Yjs update, the unit of a whole-store restore. */
export type StoredDoc = readonly [name: string, update: Uint8Array];

/** Builds the persistence of each document; the operations over the whole store are optional. */
export interface PersistenceFactory {
  /** The persistence of one document; loading starts at once. */
  open(name: string, doc: Y.Doc): Persistence;
  /** Deletes every stored record of the given documents. */
  clear?(names: readonly string[]): Promise<void>;
  /** The distinct names of the documents that have stored records. */
  list?(): Promise<string[]>;
  /** Empties the store and writes one record per given document. */
  replaceAll?(entries: readonly StoredDoc[]): Promise<void>;
}

/** What loading a document could not use of its log. */
export interface LoadDamage {
  /** Stored updates that could not be read or applied. */
  readonly skipped: number;
  /** Changes applied but held back because changes they build on are missing. */
  readonly unloaded: number;
  /** True when not even the list of stored updates could be read. */
  readonly unreadable: boolean;
}

/** Told which document could not load part of its log, and how much. */
export type DamageCallback = (name: string, damage: LoadDamage) => void;
