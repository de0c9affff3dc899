import { Listeners } from '../../core/state';
import type { EncodedRange } from './anchors';

/** A thread being written and not yet sent. */
export type CommentDraft =
  | { readonly kind: 'text'; readonly range: EncodedRange; readonly quote: string }
  | { readonly kind: 'block'; readonly blockId: string }
  | { readonly kind: 'page' };

/**
 * What one page's comments panel and editor share while the panel is open: the active thread,
 * the open draft, and requests to show a thread's passage in the text.
 */
export class CommentFocus {
  private isShown = false;
  private activeId: string | null = null;
  private currentDraft: CommentDraft | null = null;
  private version = 0;
  private readonly listeners = new Listeners();
  private readonly revealers = new Listeners<[threadId: string]>();

  /** The change counter of the active thread and the draft. */
  readonly getVersion = (): number => this.version;

  /** Calls the listener after every change; returns its remover. */
  readonly subscribe = (listener: () => void): (() => void) => this.listeners.add(listener);

  /** Whether the panel is shown, so the editor draws highlights. */
  get shown(): boolean {
    return this.isShown;
  }

  /** Shows or hides the highlights with the panel; hiding drops the active thread and the draft. */
  setShown(shown: boolean): void {
    if (shown === this.isShown) return;
    this.isShown = shown;
    if (!shown) {
      this.activeId = null;
      this.currentDraft = null;
    }
    this.changed();
  }

  /** The thread drawn highlighted, or null. */
  get active(): string | null {
    return this.activeId;
  }

  /** The draft being written, or null. */
  get draft(): CommentDraft | null {
    return this.currentDraft;
  }

  /** Makes a thread active (or none). */
  setActive(id: string | null): void {
    if (id === this.activeId) return;
    this.activeId = id;
    this.changed();
  }

  /** Opens a draft, or closes it with null. */
  setDraft(draft: CommentDraft | null): void {
    if (draft === this.currentDraft) return;
    this.currentDraft = draft;
    this.changed();
  }

  /** Asks the editor to select and scroll to a thread's passage, and makes the thread active. */
  reveal(threadId: string): void {
    this.setActive(threadId);
    this.revealers.notify(threadId);
  }

  /** Calls the handler with each thread to reveal; returns its remover. */
  onReveal(handler: (threadId: string) => void): () => void {
    return this.revealers.add(handler);
  }

  private changed(): void {
    this.version += 1;
    this.listeners.notify();
  }
}
