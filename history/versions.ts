import * as Y from 'yjs';
import { fragmentToBlocks, type Block, type BlockText } from '../core/blocks';
import { isMapDocument, type LoadMaps, type MapDocuments } from '../core/storage';
import { documentLines, documentOf, fingerprintOf, isEmptyDocument } from './versionText';

/** Why a version was taken. */
export type VersionReason = 'first' | 'edit' | 'close' | 'restore';

/** A stored snapshot of a page. */
export interface PageVersion {
  readonly id: number;
  readonly pageId: string;
  readonly at: number;
  readonly title: string;
  /** The whole page document, as one update. */
  readonly state: Uint8Array;
  /** The length of its text lines together. */
  readonly chars: number;
  readonly reason: VersionReason;
}

/** The most versions kept per page. */
export const KEPT_VERSIONS = 100;

/** The browser database of page versions, shared by the workspaces of this device. */
export const VERSIONS_DATABASE = 'workspace-versions';
const VERSIONS = 'versions';
const PAGE_INDEX = 'page';

function done<T>(request: IDBRequest<T>): Promise<T> {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error ?? new Error('IndexedDB request failed'));
  });
}

/** The full snapshots of the workspace's pages on this device, newest first, 100 per page. */
export class VersionHistory {
  private db: Promise<IDBDatabase> | null = null;

  constructor(
    private readonly name = VERSIONS_DATABASE,
    private readonly now: () => number = Date.now,
    /** Loads the map model, which reads and compares the versions of maps. */
    private readonly loadMaps: LoadMaps | null = null,
  ) {}

  /** Every version of a page, newest first. */
  async listVersions(pageId: string): Promise<PageVersion[]> {
    const db = await this.open();
    const found = await done(db.transaction(VERSIONS).objectStore(VERSIONS).index(PAGE_INDEX).getAll(pageId) as IDBRequest<PageVersion[]>);
    return found.sort((a, b) => b.at - a.at || b.id - a.id);
  }

  /** The newest version of a page, or undefined. */
  async latestVersion(pageId: string): Promise<PageVersion | undefined> {
    return (await this.listVersions(pageId))[0];
  }

  /**
   * Takes a snapshot of the document, unless its body equals the latest version's, or it is a
   * page's first and its body is empty (restores excepted); returns it or null.
   */
  async saveVersion(pageId: string, doc: Y.Doc, title: string, reason: VersionReason): Promise<PageVersion | null> {
    const state = Y.encodeStateAsUpdate(doc);
    // Read from the state taken now: the document may change, or close, while this waits.
    const taken = documentOf(state);
    const latest = await this.latestVersion(pageId);
    const before = latest ? documentOf(latest.state) : null;
    const maps = isMapDocument(taken) || (before && isMapDocument(before)) ? await this.maps() : null;
    const chars = documentLines(taken, maps).reduce((sum, line) => sum + line.text.length, 0);
    if (before) {
      if (fingerprintOf(before, maps) === fingerprintOf(taken, maps)) return null;
    } else if (reason !== 'restore' && isEmptyDocument(taken)) {
      return null;
    }
    const record = { pageId, at: this.now(), title, state, chars, reason };
    const db = await this.open();
    const id = await done(db.transaction(VERSIONS, 'readwrite').objectStore(VERSIONS).add(record));
    await this.prune(pageId);
    return Object.freeze({ ...record, id: Number(id) });
  }

  /** Deletes every version of the pages. */
  async deleteVersions(pageIds: readonly string[]): Promise<void> {
    for (const pageId of pageIds) await this.remove((await this.listVersions(pageId)).map((version) => version.id));
  }

  /** The map model's operations, for pages that hold maps. */
  async maps(): Promise<MapDocuments> {
    if (!this.loadMaps) throw new Error('Map versions need the map model');
    return this.loadMaps();
  }

  private async prune(pageId: string): Promise<void> {
    const versions = await this.listVersions(pageId);
    await this.remove(versions.slice(KEPT_VERSIONS).map((version) => version.id));
  }

  private async remove(ids: readonly number[]): Promise<void> {
    if (ids.length === 0) return;
    const db = await this.open();
    const store = db.transaction(VERSIONS, 'readwrite').objectStore(VERSIONS);
    await Promise.all(ids.map((id) => done(store.delete(id))));
  }

  private open(): Promise<IDBDatabase> {
    this.db ??= new Promise<IDBDatabase>((resolve, reject) => {
      const request = indexedDB.open(this.name, 1);
      request.onupgradeneeded = () => {
        const store = request.result.createObjectStore(VERSIONS, { keyPath: 'id', autoIncrement: true });
        store.createIndex(PAGE_INDEX, 'pageId', { unique: false });
      };
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error ?? new Error('The version database could not be opened'));
    });
    this.db.catch(() => (this.db = null));
    return this.db;
  }
}

/** A new, detached document holding the version's state. */
export function versionDocument(version: PageVersion): Y.Doc {
  return documentOf(version.state);
}

/** Whether the version is of a map. */
export function isMapVersion(version: PageVersion): boolean {
  return isMapDocument(versionDocument(version));
}

/** The blocks of a version's body. */
export function versionBlocks(version: PageVersion): Block[] {
  return fragmentToBlocks(versionDocument(version).getXmlFragment('content'));
}

/** The text lines of a version: its map's outline lines (the map model given), else one per block. */
export function versionLines(version: PageVersion, maps: MapDocuments | null = null): BlockText[] {
  return documentLines(versionDocument(version), maps);
}
