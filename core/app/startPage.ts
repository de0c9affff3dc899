import type { WorkspaceStore, PageRecord } from '../workspace';
import type { Settings } from '../settings';
import { navigate, pageRoute, parseRoute, type HashLocation, type Route } from '../routes';

type PageReader = Pick<WorkspaceStore, 'getPage' | 'recent' | 'allPages'>;

function live(store: PageReader, id: string | null): PageRecord | undefined {
  if (id === null) return undefined;
  const page = store.getPage(id);
  return page && page.deletedAt === null ? page : undefined;
}

/** The page to open at launch by the start-up settings, or null for none. */
export function startPageId(prefs: Settings, store: PageReader): string | null {
  if (prefs.startup === 'home') return null;
  const chosen = live(store, prefs.startup === 'page' ? prefs.startupPage : prefs.lastPage);
  return chosen?.id ?? store.recent(1)[0]?.id ?? null;
}

/**
 * The page a launch at this address will most likely show, known before the workspace is
 * open to check it: the page the address names, else the one the start-up setting names.
 */
export function expectedStartPage(hash: string, prefs: Settings): string | null {
  const route = parseRoute(hash);
  if (route.name === 'page') return route.id;
  if (hash !== '' && hash !== '#') return null;
  if (prefs.startup === 'home') return null;
  return prefs.startup === 'page' ? prefs.startupPage : prefs.lastPage;
}

/** The route the first navigation goes to when nothing else decides. */
export function startHash(prefs: Settings, store: PageReader): string {
  const id = startPageId(prefs, store);
  return id === null ? '#/home' : pageRoute(id);
}

/** The map the intro fades into: the last map shown, else the most recently edited one. */
export function existingLaunchMap(prefs: Settings, store: PageReader): string | null {
  const last = live(store, prefs.lastMap);
  if (last && last.kind === 'neuralMap') return last.id;
  let best: PageRecord | null = null;
  for (const page of store.allPages()) {
    if (page.kind !== 'neuralMap') continue;
    if (!best || page.updatedAt > best.updatedAt) best = page;
  }
  return best?.id ?? null;
}

/** The settings to write after a route change to a page, or null when nothing changed. */
export function rememberPlace(route: Route, prefs: Settings, store: PageReader): Partial<Settings> | null {
  if (route.name !== 'page') return null;
  const patch: { lastPage?: string; lastMap?: string } = {};
  if (prefs.lastPage !== route.id) patch.lastPage = route.id;
  if (store.getPage(route.id)?.kind === 'neuralMap' && prefs.lastMap !== route.id) patch.lastMap = route.id;
  return Object.keys(patch).length > 0 ? patch : null;
}

/** What the first navigation needs to know. */
export interface FirstNavigation {
  readonly location: HashLocation;
  /** Whether the intro plays at this launch. */
  readonly introPlays: boolean;
  /** The start page's route, or "#/home". */
  readonly target: string;
  /** The map the intro leads to, found once per launch; null when there is none. */
  readonly launchMap: () => Promise<string | null>;
}

function hashIsEmpty(location: HashLocation): boolean {
  return location.hash === '' || location.hash === '#';
}

/** Navigates once at launch, unless the address already names a route: a given address wins. */
export async function navigateFirst({ location, introPlays, target, launchMap }: FirstNavigation): Promise<void> {
  if (!hashIsEmpty(location)) return;
  if (!introPlays) {
    navigate(target, location);
    return;
  }
  const map = await launchMap().catch(() => null);
  if (hashIsEmpty(location)) navigate(map === null ? target : pageRoute(map), location);
}
