/** Reports a listener's failure after the others ran, so one bad listener never aborts a commit. */
function rethrowLater(error: unknown): void {
  queueMicrotask(() => {
    throw error;
  });
}

/**
 * A set of change listeners with a guarded notify: every listener runs even when one
 * throws, and the error surfaces afterwards instead of interrupting the writer.
 */
export class Listeners<Args extends unknown[] = []> {
  private readonly set = new Set<(...args: Args) => void>();

  /** Adds a listener; returns its remover. */
  readonly add = (listener: (...args: Args) => void): (() => void) => {
    this.set.add(listener);
    return () => {
      this.set.delete(listener);
    };
  };

  /** Calls every listener with the given arguments. */
  notify(...args: Args): void {
    for (const listener of [...this.set]) {
      if (!this.set.has(listener)) continue; // removed by an earlier listener of this round
      try {
        listener(...args);
      } catch (error) {
        rethrowLater(error);
      }
    }
  }

  /** How many listeners are registered. */
  get size(): number {
    return this.set.size;
  }

  /** Removes every listener. */
  clear(): void {
    this.set.clear();
  }
}
