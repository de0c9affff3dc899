import type { WorkspaceStore } from '../workspace';

/** The local-storage key of the record that remembers which workspaces this device held. */
export const MARKER_KEY = 'workspace-marker';

/** How often, at most, the marker follows the workspace while it changes, in milliseconds. */
export const MARKER_INTERVAL = 1000;

/** What the device remembers of a workspace, outside its database. */
export interface WorkspaceMarker {
  readonly pages: number;
  readonly writtenAt: number;
}

/** The part of local storage the marker needs. */
export type MarkerStorage = Pick<Storage, 'getItem' | 'setItem'>;

function readAll(storage: MarkerStorage): Record<string, unknown> {
  try {
    const parsed: unknown = JSON.parse(storage.getItem(MARKER_KEY) ?? '{}');
    return typeof parsed === 'object' && parsed !== null && !Array.isArray(parsed) ? (parsed as Record<string, unknown>) : {};
  } catch {
    return {};
  }
}

/** The marker of a workspace, or null when this device never stored one for it. */
export function readMarker(storage: MarkerStorage, workspace: string): WorkspaceMarker | null {
  const entry = readAll(storage)[workspace];
  if (typeof entry !== 'object' || entry === null) return null;
  const { pages, writtenAt } = entry as Record<string, unknown>;
  if (typeof pages !== 'number' || typeof writtenAt !== 'number') return null;
  return { pages, writtenAt };
}

/** Stores (or with null removes) a workspace's marker; a storage failure only loses the marker. */
export function writeMarker(storage: MarkerStorage, workspace: string, marker: WorkspaceMarker | null): void {
  const all = readAll(storage);
  if (marker === null) delete all[workspace];
  else all[workspace] = marker;
  try {
    storage.setItem(MARKER_KEY, JSON.stringify(all));
  } catch {
    // Quota or private mode: the workspace works on, only the empty-database check is weaker.
  }
}

/**
 * Keeps a workspace's marker in step with its page count, at most once per interval;
 * returns a function that writes what is waiting now.
 */
export function trackMarker(store: WorkspaceStore, storage: MarkerStorage, workspace: string): { flush(): void; stop(): void } {
  let timer: ReturnType<typeof setTimeout> | null = null;
  const write = () => {
    if (timer !== null) clearTimeout(timer);
    timer = null;
    writeMarker(storage, workspace, { pages: store.everyPage().length, writtenAt: Date.now() });
  };
  write();
  const unsubscribe = store.subscribe(() => {
    timer ??= setTimeout(write, MARKER_INTERVAL);
  });
  return {
    flush: () => {
      if (timer !== null) write();
    },
    stop: () => {
      unsubscribe();
      if (timer !== null) clearTimeout(timer);
      timer = null;
    },
  };
}
