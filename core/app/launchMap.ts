import type { Settings } from '../settings';
import type { WorkspaceStore } from '../workspace';
import { existingLaunchMap } from './startPage';

/**
 * The map the intro leads to: the last or most recent map, else a new "My first map". Maps
 * are not built in this edition's form yet, so creation gives none.
 */
export function launchMap(prefs: Settings, store: WorkspaceStore): Promise<string | null> {
  return Promise.resolve(existingLaunchMap(prefs, store));
}
