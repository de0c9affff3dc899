/**
 * Who wrote a transaction. Observers, the page watcher and undo managers tell writers apart by
 * these. Besides the two below, a store writes with itself as the origin, the stored log is
 * applied with its persistence as the origin (not local), and the editor binding writes with
 * its own plugin key, carrying a ProseMirror transaction's "addToHistory: false" into the
 * transaction's meta.
 */

/** Data derived from a page's body (links, reminders, inline databases), written by its watcher. */
export const DERIVED_ORIGIN: object = Object.freeze({ origin: 'derived' });

/** The welcome pages written on the first launch. */
export const SEED_ORIGIN: object = Object.freeze({ origin: 'seed' });
