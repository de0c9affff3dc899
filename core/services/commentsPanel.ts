import { Listeners } from '../state';

/**
 * A request to start a comment thread, waiting for the comments panel to take it. A passage's
 * ends are already positions relative to the shared content, so edits meanwhile cannot move them.
 */
export type PendingComment =
  | { readonly pageId: string; readonly kind: 'text'; readonly range: { readonly from: string; readonly to: string }; readonly quote: string }
  | { readonly pageId: string; readonly kind: 'block'; readonly blockId: string };

/** Whether the comments panel is open, and the one pending new comment. */
export class CommentsPanelState {
  private open = false;
  private pending: PendingComment | null = null;
  private version = 0;
  private readonly listeners = new Listeners();

  /** Whether the panel is shown beside the page. */
  isOpen(): boolean {
    return this.open;
  }

  /** Shows or hides the panel. */
  setOpen(open: boolean): void {
    if (open === this.open) return;
    this.open = open;
    this.changed();
  }

  /** Stores a new comment request and shows the panel. */
  request(comment: PendingComment): void {
    this.pending = Object.freeze({ ...comment });
    this.open = true;
    this.changed();
  }

  /** Hands the pending request to the panel of that page, clearing the slot. */
  take(pageId: string): PendingComment | null {
    const pending = this.pending;
    if (!pending || pending.pageId !== pageId) return null;
    this.pending = null;
    this.changed();
    return pending;
  }

  /** Counts changes, for views that re-render on them. */
  readonly getVersion = (): number => this.version;

  /** Calls the listener on every change; returns its remover. */
  readonly subscribe = (listener: () => void): (() => void) => this.listeners.add(listener);

  private changed(): void {
    this.version += 1;
    this.listeners.notify();
  }
}
