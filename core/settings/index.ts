import { SettingsStore, type Settings, type SettingsStorage } from './Settings';
import { ThemeController, type Theme } from './theme';
import { localeSetting as localeOf, weekStartDay as weekStartOf } from './locale';
import { isApplePlatform, shortcutLabel as labelOf, sidebarOpenHint as hintOf } from './shortcutLabel';

export * from './Settings';
export { themeFor, ThemeController, type Theme, type ThemeEnvironment } from './theme';
export { isApplePlatform, splitCombination } from './shortcutLabel';
export {
  SHORTCUTS,
  effectiveShortcut,
  combinationOf,
  shortcutFor,
  type ShortcutId,
  type ShortcutDef,
  type KeyPress,
  type FocusState,
} from './shortcuts';

function browserStorage(): SettingsStorage | null {
  try {
    return typeof localStorage === 'undefined' ? null : localStorage;
  } catch {
    return null;
  }
}

function darkQuery(): MediaQueryList | null {
  if (typeof window === 'undefined' || typeof window.matchMedia !== 'function') return null;
  return window.matchMedia('(prefers-color-scheme: dark)');
}

/** This device's settings, shared by every view of the interface. */
export const settingsStore = new SettingsStore(browserStorage());

/** The theme of this interface, over the app-wide settings. */
export const themeController =
  typeof document === 'undefined'
    ? null
    : new ThemeController(settingsStore, { root: document.documentElement, darkQuery: darkQuery() });

// Every settings change re-applies the theme; the platform's preference is followed live.
themeController?.start();

/** The current settings record; reading needs no storage access. */
export function settings(): Settings {
  return settingsStore.get();
}

/** Merges a patch into the settings, stores them and notifies subscribers. */
export function updateSettings(patch: Partial<Settings>): void {
  settingsStore.update(patch);
}

/** The theme actually shown. */
export function effectiveTheme(): Theme {
  return themeController?.effective() ?? 'light';
}

/** Writes the effective theme into the root element. */
export function applyTheme(): void {
  themeController?.apply();
}

/** Pins the opposite of the theme shown now. */
export function toggleTheme(): void {
  themeController?.toggle();
}

/** The locale for dates and numbers, or undefined for the browser's own. */
export function localeSetting(): string | undefined {
  return localeOf(settingsStore.get());
}

/** The first day of the week, 0 (Sunday) to 6. */
export function weekStartDay(): number {
  return weekStartOf(settingsStore.get(), typeof navigator === 'undefined' ? undefined : navigator.language);
}

/** Whether this interface runs on an Apple platform. */
export const APPLE = typeof navigator !== 'undefined' && isApplePlatform(navigator.platform);

/** The display form of a shortcut combination on this platform. */
export function shortcutLabel(combination: string): string {
  return labelOf(combination, APPLE);
}

/** The fixed hint of the top bar's sidebar-open button. */
export function sidebarOpenHint(): string {
  return hintOf(APPLE);
}
