import { SettingsStore, ThemeController, type SettingsStorage } from '../../core/settings';
import { CommentsPanelState, DialogStore, ToastStore, type Services } from '../../core/services';
import { VersionHistory } from '../../history';
import { FileStore } from '../../files';
import { MAP_DOCUMENTS } from '../../maps/model';

/** Settings kept in memory, starting from the given stored text. */
export function memorySettingsStorage(initial: string | null = null): SettingsStorage & { text: string | null } {
  const storage = {
    text: initial,
    getItem: () => storage.text,
    setItem: (_key: string, value: string) => {
      storage.text = value;
    },
  };
  return storage;
}

/** The notifications a test's services showed, in order. */
export interface ShownNotification {
  readonly title: string;
  readonly body: string;
  readonly click: () => void;
}

/**
 * Real services over memory instead of the browser: settings in memory, a theme writing to a
 * detached element, files in the test database; `shown` collects the notifications. Any piece
 * can be replaced.
 */
export function testServices(overrides: Partial<Services> = {}): Services & { readonly shown: ShownNotification[] } {
  const settings = overrides.settings ?? new SettingsStore(memorySettingsStorage());
  const shown: ShownNotification[] = [];
  return {
    settings,
    theme: new ThemeController(settings, { root: { dataset: {} }, darkQuery: null }),
    toasts: new ToastStore(),
    dialogs: new DialogStore(),
    comments: new CommentsPanelState(),
    history: new VersionHistory(undefined, undefined, async () => MAP_DOCUMENTS),
    files: overrides.files ?? new FileStore(),
    notifications: { show: (title, body, click) => shown.push({ title, body, click }) },
    clock: Date.now,
    loadMaps: async () => MAP_DOCUMENTS,
    ...overrides,
    shown,
  };
}
