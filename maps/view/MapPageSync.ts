import type * as Y from 'yjs';
import type { AppController } from '../../core/app';
import { Listeners } from '../../core/state';
import { isMapOrigin, linkedPages, plainTextOf, type MapStore } from '../model';

/** Whether the map's changes are stored on this device. */
export type SaveStatus = 'saved' | 'saving' | 'error';

/**
 * Keeps the map page in step with its map: outgoing page links, the search text, the edit time
 * and the save status, for local changes only.
 */
export class MapPageSync {
  status: SaveStatus = 'saved';
  private version = 0;
  private readonly listeners = new Listeners();
  private textTimer: ReturnType<typeof setTimeout> | null = null;
  private flushTimer: ReturnType<typeof setTimeout> | null = null;
  private lastTouch = 0;
  private readonly stop: () => void;

  constructor(
    private readonly app: AppController,
    private readonly store: MapStore,
    private readonly pageId: string,
    private readonly readOnly: () => boolean,
  ) {
    const onUpdate = (_update: Uint8Array, origin: unknown): void => {
      if (!isMapOrigin(origin) || this.readOnly()) return;
      this.changed(origin.kind === 'local');
    };
    store.doc.on('update', onUpdate);
    const unsubscribe = store.subscribe(() => this.syncLinks());
    this.stop = () => {
      store.doc.off('update', onUpdate as (update: Uint8Array, origin: unknown, doc: Y.Doc) => void);
      unsubscribe();
    };
    if (!readOnly()) {
      this.syncLinks();
      app.index.setText(pageId, plainTextOf(store));
    }
  }

  /** The change counter of the save status. */
  readonly getVersion = (): number => this.version;

  /** Adds a listener for status changes; returns its remover. */
  readonly subscribe = (listener: () => void): (() => void) => this.listeners.add(listener);

  private setStatus(status: SaveStatus): void {
    if (this.status === status) return;
    this.status = status;
    this.version++;
    this.listeners.notify();
  }

  private syncLinks(): void {
    if (this.readOnly()) return;
    const page = this.app.store.getPage(this.pageId);
    const links = linkedPages(this.store);
    if (page && JSON.stringify([...page.links].sort()) !== JSON.stringify(links)) this.app.store.setLinks(this.pageId, links);
  }

  private changed(edit: boolean): void {
    const now = Date.now();
    if (edit && now - this.lastTouch > 2000) {
      this.lastTouch = now;
      this.app.store.touch(this.pageId);
    }
    if (this.textTimer) clearTimeout(this.textTimer);
    this.textTimer = setTimeout(() => this.writeText(), 900);
    this.setStatus('saving');
    if (this.flushTimer) clearTimeout(this.flushTimer);
    this.flushTimer = setTimeout(() => void this.flush(), 500);
  }

  private writeText(): void {
    this.textTimer = null;
    this.app.index.setText(this.pageId, plainTextOf(this.store));
  }

  /** Stores every open document now; a failure retries every 3 seconds. */
  async flush(): Promise<void> {
    this.flushTimer = null;
    try {
      await this.app.registry.flushAll();
      this.setStatus('saved');
    } catch {
      this.setStatus('error');
      this.flushTimer = setTimeout(() => void this.flush(), 3000);
    }
  }

  /** Writes what is pending and stops following the map. */
  dispose(): void {
    this.stop();
    if (this.textTimer) this.writeText();
    if (this.textTimer) clearTimeout(this.textTimer);
    if (this.flushTimer) {
      clearTimeout(this.flushTimer);
      void this.flush();
    }
  }
}
