import type { Services } from '../services';
import type { EarlyRead, LoadMaps } from '../storage';
import { currentWorkspace, refreshAccount } from '../../sync';
import { AppController } from './AppController';
import { browserServices } from './browserServices';
import { followLocale } from './followLocale';
import { loadIntro } from './intro';
import { goToStartPage } from './firstNavigation';
import { expectedStartPage } from './startPage';
import { desktopShell, shellEventMessage } from '../desktop';

/** What the top-level screen learns at launch. */
export interface Launch {
  /** Whether the intro plays above the workspace at this launch. */
  readonly introPlays: boolean;
  /** The application's services, created here once. */
  readonly services: Services;
  /** The controller, once the workspace is open; fails when it cannot be opened. */
  readonly controller: Promise<AppController>;
}

function deviceStorage(): Storage | null {
  try {
    return typeof localStorage === 'undefined' ? null : localStorage;
  } catch {
    return null;
  }
}

let launch: Launch | null = null;

/**
 * Starts the interface once per page load: services and theme, intro decision, workspace,
 * controller; `loadMaps` brings in the map model when a map first needs it, and `early` holds
 * the reads of the workspace started before this code had loaded.
 */
export function startUp(loadMaps: LoadMaps, early: EarlyRead | null = null): Launch {
  if (launch) return launch;
  const services = browserServices(loadMaps);
  followLocale(services.settings);
  const hash = window.location.hash;
  const introPlays = loadIntro !== null && services.settings.get().intro && (hash === '' || hash === '#');
  const workspace = currentWorkspace();
  // This edition only has the local workspace; the account is refreshed without waiting.
  void refreshAccount().catch(() => {});
  const cloud = workspace === 'local' ? null : workspace;
  // The desktop window saves downloads itself and says here how each one ended.
  desktopShell()?.onEvent((event) => services.toasts.show(shellEventMessage(event)));
  const controller = AppController.open(services, undefined, {
    cloud,
    marker: deviceStorage(),
    startPage: expectedStartPage(hash, services.settings.get()),
    early,
  }).then((app) => {
    // Before the first screen is drawn, so it is not the home view first and the page after.
    if (!app.unreadable) void goToStartPage(app.store, services.settings, introPlays);
    // In the desktop window, closing waits until the open pages' derived data and every
    // document's last writes are stored.
    desktopShell()?.onBeforeClose(() => app.flush());
    // A page that goes away (a reload, a closed tab) writes what is still gathering at once.
    window.addEventListener('pagehide', () => void app.flush());
    if (new URLSearchParams(window.location.search).has('debug')) {
      // Together, so whoever waits for the controller finds the view runner too.
      void import('../../databases/query').then(({ queryView }) => {
        const debug = window as unknown as { __app?: AppController; __runView?: typeof queryView };
        debug.__app = app;
        debug.__runView = queryView;
      });
    }
    return app;
  });
  launch = { introPlays, services, controller };
  return launch;
}
