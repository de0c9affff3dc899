import { useSyncExternalStore } from 'react';

/** What a view can follow: a version counter and a listener registration. */
export interface Subscribable {
  readonly getVersion: () => number;
  readonly subscribe: (listener: () => void) => () => void;
}

/**
 * Re-renders the calling view when the store's version moves and returns that version.
 * The store's `subscribe` and `getVersion` must be stable functions (bound once).
 */
export function useStore(store: Subscribable): number {
  return useSyncExternalStore(store.subscribe, store.getVersion);
}
