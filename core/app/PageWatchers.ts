import type * as Y from 'yjs';
import type { VersionHistory } from '../../history';
import { watchDerived, type DeriveTargets } from './pageWatcher';
import { watchVersions } from './versionWatcher';

/** What the watchers of open pages write to. */
export interface WatcherTargets extends DeriveTargets {
  readonly history: VersionHistory;
}

/** The watchers of the open pages, one per page: a later watcher of a page replaces the earlier one. */
export class PageWatchers {
  private readonly watched = new Map<string, () => void>();
  /** The derive steps still waiting for their quiet time. */
  private readonly waiting = new Set<() => void>();

  constructor(private readonly targets: WatcherTargets) {}

  /** Keeps the page's derived data and versions up to date over its document; returns the stop function. */
  watch(pageId: string, doc: Y.Doc): () => void {
    this.watched.get(pageId)?.();
    const stopVersions = watchVersions(this.targets, pageId, doc);
    const stopDerived = watchDerived(this.targets, pageId, doc, this.waiting);
    const stop = () => {
      stopDerived();
      stopVersions();
      if (this.watched.get(pageId) === stop) this.watched.delete(pageId);
    };
    this.watched.set(pageId, stop);
    return stop;
  }

  /** Runs every derive step that still waits for its quiet time, as before the window closes. */
  deriveNow(): void {
    for (const derive of [...this.waiting]) derive();
  }

  /** How many derive steps wait. */
  get waitingDerives(): number {
    return this.waiting.size;
  }

  /** The stop function of the page's current watcher, if it is watched. */
  current(pageId: string): (() => void) | undefined {
    return this.watched.get(pageId);
  }
}
