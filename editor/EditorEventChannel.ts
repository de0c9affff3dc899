import { Listeners } from '../core/state';

/** The events one editor's menus and block views exchange. */
export type EditorEvent =
  | { readonly type: 'link' }
  | { readonly type: 'openBlockMenu'; readonly pos: number }
  | { readonly type: 'pageSearch'; readonly mode: 'link' }
  | { readonly type: 'editMath'; readonly pos: number; readonly inline: boolean }
  | { readonly type: 'editDate'; readonly pos: number };

/** A per-editor publish/subscribe channel: subscribers hear every event synchronously, in subscription order. */
export class EditorEventChannel {
  private readonly listeners = new Listeners<[EditorEvent]>();

  /** Hands the event to every subscriber; one that throws does not keep it from the others. */
  publish(event: EditorEvent): void {
    this.listeners.notify(event);
  }

  /** Adds a subscriber and returns its remover; the same function may subscribe more than once. */
  subscribe(listener: (event: EditorEvent) => void): () => void {
    return this.listeners.add((event) => listener(event));
  }
}
