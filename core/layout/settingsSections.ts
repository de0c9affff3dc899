import type { PageRecord } from '../workspace';
import type { Settings, StartupSetting } from '../settings';

/** The keys of the settings dialog's sections. */
export type SettingsSectionKey = 'appearance' | 'startup' | 'region' | 'shortcuts' | 'data';

/** One section of the settings dialog: its key and title. */
export interface SettingsSection {
  readonly key: SettingsSectionKey;
  readonly title: string;
}

/** The sections this build has, in the order the dialog lists them. */
export const SETTINGS_SECTIONS: readonly SettingsSection[] = Object.freeze([
  { key: 'appearance', title: 'Appearance' },
  { key: 'startup', title: 'Start-up' },
  { key: 'region', title: 'Language & region' },
  { key: 'shortcuts', title: 'Keyboard shortcuts' },
  { key: 'data', title: 'Data & backups' },
]);

/** The section the dialog opens on: the requested one, else the first in the list. */
export function openingSection(requested: string | undefined): SettingsSectionKey {
  return SETTINGS_SECTIONS.find((section) => section.key === requested)?.key ?? 'appearance';
}

/** The pages a start page can be chosen from: the favourites, then the top-level pages, each once. */
export function startPageChoices(favorites: readonly PageRecord[], topLevel: readonly PageRecord[]): PageRecord[] {
  const seen = new Set<string>();
  return [...favorites, ...topLevel].filter((page) => !seen.has(page.id) && seen.add(page.id));
}

/**
 * The change a start-up choice makes: a specific page keeps the chosen start page, or takes
 * the first top-level page when none is chosen yet.
 */
export function startupChange(
  startup: StartupSetting,
  settings: Pick<Settings, 'startupPage'>,
  topLevel: readonly PageRecord[],
): Partial<Settings> {
  if (startup !== 'page' || settings.startupPage !== null) return { startup };
  return { startup, startupPage: topLevel[0]?.id ?? null };
}
