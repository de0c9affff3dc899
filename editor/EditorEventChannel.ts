/** The events one editor's menus and block views exchange. */
export type EditorEvent =
  | { readonly type: 'link' }
  | { readonly type: 'openBlockMenu'; readonly pos: number }
  | { readonly type: 'pageSearch'; readonly mode: 'link' }
  | { readonly type: 'editMath'; readonly pos: number; readonly inline: boolean }
  | { readonly type: 'editDate'; readonly pos: number };

/** A per-editor publish/subscribe channel: subscribers hear every event synchronously, in subscription order. */
export class EditorEventChannel {
  private readonly listeners = new Set<(event: EditorEvent) => void>();

  /** Hands the event to every subscriber; one that throws does not keep it from the others. */
  publish(event: EditorEvent): void {
    for (const listener of [...this.listeners]) {
      try {
        listener(event);
      } catch (error) {
        queueMicrotask(() => {
          throw error;
        });
      }
    }
  }

  /** Adds a subscriber and returns its remover. */
  subscribe(listener: (event: EditorEvent) => void): () => void {
    const entry = (event: EditorEvent) => listener(event);
    this.listeners.add(entry);
    return () => {
      this.listeners.delete(entry);
    };
  }
}
