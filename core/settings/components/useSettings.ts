import { settingsStore, type Settings } from '..';
import { useStore } from '../../state';

/** The current settings; the calling view re-renders when they change. */
export function useSettings(): Settings {
  useStore(settingsStore);
  return settingsStore.get();
}
