import type * as Y from 'yjs';
import type { Persistence, PersistenceFactory } from '../../core/storage';

/** A persistence that stores nothing: loaded at once, every write settled. */
const NOTHING_STORED: Persistence = Object.freeze({
  whenSynced: Promise.resolve(),
  flush: async () => {},
  destroy: async () => {},
});

/**
 * Keeps documents in memory only, so tests need no database and timers can be faked.
 * `preload` may fill a document as it opens, as a stored log would.
 */
export function memoryPersistence(preload?: (name: string, doc: Y.Doc) => void): PersistenceFactory {
  return {
    open: (name, doc) => {
      preload?.(name, doc);
      return NOTHING_STORED;
    },
  };
}
