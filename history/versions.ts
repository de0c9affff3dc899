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

// Kept for this run only: the version-history store with its browser database replaces
// this module behind the same two operations.
const versions = new Map<string, PageVersion[]>();
let nextId = 1;

/** The newest version of a page, or undefined. */
export async function latestVersion(pageId: string): Promise<PageVersion | undefined> {
  return versions.get(pageId)?.[0];
}

/** Takes a snapshot of the document, unless it equals the latest one; returns it or null. */
export async function saveVersion(
  pageId: string,
  doc: Y.Doc,
  title: string,
  reason: VersionReason,
): Promise<PageVersion | null> {
  const state = Y.encodeStateAsUpdate(doc);
  const list = versions.get(pageId) ?? [];
  const latest = list[0];
  if (latest && sameBytes(latest.state, state)) return null;
  const version: PageVersion = Object.freeze({ id: nextId++, pageId, at: Date.now(), title, reason, state });
  versions.set(pageId, [version, ...list].slice(0, 100));
  return version;
}

function sameBytes(a: Uint8Array, b: Uint8Array): boolean {
  return a.length === b.length && a.every((byte, i) => byte === b[i]);
}
