import * as Y from 'yjs';

/** Why a version was taken. */
export type VersionReason = 'first' | 'edit' | 'close' | 'restore';

/** A stored snapshot of a page. */
export interface PageVersion {
  readonly id: number;
  readonly pageId: string;
  readonly at: number;
  readonly title: string;
  readonly reason: VersionReason;
  readonly state: Uint8Array;
}

/** The most versions kept per page. */
const KEPT = 100;

/**
 * The snapshots of the workspace's pages, newest first. This form keeps them for the run
 * only; the version-history store with its browser database replaces it behind the same
 * operations.
 */
export class VersionHistory {
  private readonly versions = new Map<string, PageVersion[]>();
  private nextId = 1;

  constructor(private readonly now: () => number = Date.now) {}

  /** The newest version of a page, or undefined. */
  async latestVersion(pageId: string): Promise<PageVersion | undefined> {
    return this.versions.get(pageId)?.[0];
  }

  /** Takes a snapshot of the document, unless it equals the latest one; returns it or null. */
  async saveVersion(pageId: string, doc: Y.Doc, title: string, reason: VersionReason): Promise<PageVersion | null> {
    const state = Y.encodeStateAsUpdate(doc);
    const list = this.versions.get(pageId) ?? [];
    const latest = list[0];
    if (latest && sameBytes(latest.state, state)) return null;
    const version: PageVersion = Object.freeze({ id: this.nextId++, pageId, at: this.now(), title, reason, state });
    this.versions.set(pageId, [version, ...list].slice(0, KEPT));
    return version;
  }
}

function sameBytes(a: Uint8Array, b: Uint8Array): boolean {
  return a.length === b.length && a.every((byte, i) => byte === b[i]);
}
