/**
 * A transaction origin of one map store. Every store makes its own pair, so the undo
 * history of one open map never records what another store (a version restore, a copy) wrote.
 */
export class MapOrigin {
  constructor(
    /** "local" marks the user's undoable edits, "quiet" bookkeeping that is never undone. */
    readonly kind: 'local' | 'quiet',
  ) {}

  /** The origin's description, as shown when debugging transactions. */
  toString(): string {
    return `neural-map:${this.kind}`;
  }
}

/** Whether a transaction was a map store's bookkeeping write rather than the user's edit. */
export function isQuietMapOrigin(origin: unknown): boolean {
  return origin instanceof MapOrigin && origin.kind === 'quiet';
}

/** Whether a transaction was a map store's write of either kind. */
export function isMapOrigin(origin: unknown): origin is MapOrigin {
  return origin instanceof MapOrigin;
}
