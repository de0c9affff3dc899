import { Listeners } from '../state';
import { decodeSettings } from './decodeSettings';

/** The colour theme a user can choose. */
export type ThemeSetting = 'system' | 'light' | 'dark';

/** What opens at launch. */
export type StartupSetting = 'last' | 'home' | 'page';

/** The font given to new pages. */
export type FontSetting = 'default' | 'serif' | 'mono';

/** The first day of the week for calendars and date pickers. */
export type WeekStartSetting = 'auto' | 'sunday' | 'monday';

/** How often automatic backups are taken. */
export type BackupSchedule = 'daily' | 'weekly' | 'off';

/** The per-device preferences, stored as one record. */
export interface Settings {
  readonly theme: ThemeSetting;
  readonly name: string;
  readonly sidebarWidth: number;
  readonly sidebarCollapsed: boolean;
  readonly expanded: Readonly<Record<string, boolean>>;
  readonly dbViews: Readonly<Record<string, string>>;
  readonly startup: StartupSetting;
  readonly startupPage: string | null;
  readonly lastPage: string | null;
  readonly lastMap: string | null;
  readonly defaultFont: FontSetting;
  readonly weekStart: WeekStartSetting;
  readonly locale: string;
  readonly backupSchedule: BackupSchedule;
  readonly backupKeep: number;
  readonly lastBackupAt: number | null;
  readonly keymap: Readonly<Record<string, string>>;
  readonly intro: boolean;
  readonly introSound: boolean;
}

/** The local-storage key the settings record lives under. */
export const SETTINGS_KEY = 'workspace-prefs';

/** The record a new device starts with. */
export const DEFAULT_SETTINGS: Settings = Object.freeze({
  theme: 'system',
  name: 'You',
  sidebarWidth: 240,
  sidebarCollapsed: false,
  expanded: {},
  dbViews: {},
  startup: 'last',
  startupPage: null,
  lastPage: null,
  lastMap: null,
  defaultFont: 'default',
  weekStart: 'auto',
  locale: '',
  backupSchedule: 'daily',
  backupKeep: 7,
  lastBackupAt: null,
  keymap: {},
  intro: true,
  introSound: true,
});

/** The locales offered for dates and numbers. */
export const OFFERED_LOCALES = [
  'en-US',
  'en-GB',
  'de-DE',
  'fr-FR',
  'es-ES',
  'it-IT',
  'nl-NL',
  'pt-BR',
  'sv-SE',
  'pl-PL',
  'ja-JP',
  'zh-CN',
  'ko-KR',
] as const;

/** The part of local storage the settings need. */
export type SettingsStorage = Pick<Storage, 'getItem' | 'setItem'>;

/**
 * Reads the stored text and decodes it over the defaults key by key; a missing or
 * unreadable text gives the defaults as they are.
 */
export function loadSettings(storage: SettingsStorage | null): Settings {
  let text: string | null = null;
  try {
    text = storage?.getItem(SETTINGS_KEY) ?? null;
  } catch {
    return DEFAULT_SETTINGS;
  }
  if (text === null) return DEFAULT_SETTINGS;
  try {
    return decodeSettings(JSON.parse(text), DEFAULT_SETTINGS);
  } catch {
    return DEFAULT_SETTINGS;
  }
}

/** The device's settings: read once, kept in memory, written whole on every change. */
export class SettingsStore {
  private current: Settings;
  private version = 0;
  private readonly listeners = new Listeners();

  constructor(private readonly storage: SettingsStorage | null) {
    this.current = loadSettings(storage);
  }

  /** The current record; no storage access. */
  get(): Settings {
    return this.current;
  }

  /** Counts changes, for views that re-render on them. */
  readonly getVersion = (): number => this.version;

  /** Merges the patch (top-level keys), stores the whole record and notifies. */
  update(patch: Partial<Settings>): void {
    this.current = Object.freeze({ ...this.current, ...patch });
    try {
      this.storage?.setItem(SETTINGS_KEY, JSON.stringify(this.current));
    } catch {
      // Quota or private mode: the change still holds for this run.
    }
    this.version += 1;
    this.listeners.notify();
  }

  /** Puts every setting back to its default, stored and notified like any change. */
  reset(): void {
    this.update(DEFAULT_SETTINGS);
  }

  /** Calls the listener after every change; returns its remover. */
  readonly subscribe = (listener: () => void): (() => void) => this.listeners.add(listener);
}
