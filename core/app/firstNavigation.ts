import type { SettingsStore } from '../settings';
import type { WorkspaceStore } from '../workspace';
import { launchMap } from './launchMap';
import { navigateFirst, startHash } from './startPage';

/**
 * Goes to the start page, or the intro's map, unless the address already names a route.
 * Called as soon as the workspace is open, so the first screen drawn is the start page.
 */
export function goToStartPage(store: WorkspaceStore, settings: SettingsStore, introPlays: boolean): Promise<void> {
  return navigateFirst({
    location: window.location,
    introPlays,
    target: startHash(settings.get(), store),
    launchMap: () => launchMap(settings.get(), store),
  });
}
