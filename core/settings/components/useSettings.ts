import { useSyncExternalStore } from 'react';
import { settingsStore, type Settings } from '..';

/** The current settings; the calling view re-renders when they change. */
export function useSettings(): Settings {
  return useSyncExternalStore(
    (listener) => settingsStore.subscribe(listener),
    () => settingsStore.get(),
  );
}
