import { SettingsStore, ThemeController, type SettingsStorage } from '../settings';
import { CommentsPanelState, DialogStore, ToastStore, type Notifications, type Services } from '../services';
import { VersionHistory } from '../../history';
import { FileStore } from '../../files';
import type { LoadMaps } from '../storage';

function browserStorage(): SettingsStorage | null {
  try {
    return typeof localStorage === 'undefined' ? null : localStorage;
  } catch {
    return null;
  }
}

function darkQuery(): MediaQueryList | null {
  if (typeof window.matchMedia !== 'function') return null;
  return window.matchMedia('(prefers-color-scheme: dark)');
}

/** The platform's notifications, shown only once the user has allowed them. */
const browserNotifications: Notifications = {
  show(title, body, onClick) {
    if (typeof Notification === 'undefined' || Notification.permission !== 'granted') return;
    const notification = new Notification(title, { body });
    notification.onclick = () => {
      window.focus();
      onClick();
    };
  },
};

/**
 * Creates the services of this page once, at start-up: the device's settings, the theme
 * following them (applied at once), the interface's own stores, history, files and the clock.
 */
export function browserServices(loadMaps: LoadMaps): Services {
  const settings = new SettingsStore(browserStorage());
  const theme = new ThemeController(settings, { root: document.documentElement, darkQuery: darkQuery() });
  // Every settings change re-applies the theme; the platform's preference is followed live.
  theme.start();
  return {
    settings,
    theme,
    toasts: new ToastStore(),
    dialogs: new DialogStore(),
    comments: new CommentsPanelState(),
    history: new VersionHistory(undefined, undefined, loadMaps),
    files: new FileStore(),
    notifications: browserNotifications,
    clock: Date.now,
    loadMaps,
  };
}
