import { settings } from '../settings';
import type { AppController } from './AppController';
import { existingLaunchMap } from './startPage';

let found: Promise<string | null> | null = null;

/**
 * The map the intro leads to, looked up once per launch: the last or most recent map, else
 * a new "My first map". Maps are not built in this edition's form yet, so creation gives none.
 */
export function launchMap(app: AppController): Promise<string | null> {
  found ??= Promise.resolve(existingLaunchMap(settings(), app.store));
  return found;
}
