import type { Settings } from './Settings';

type Decoder<T> = (value: unknown) => T | undefined;

const oneOf =
  <T extends string>(...values: readonly T[]): Decoder<T> =>
  (value) =>
    values.includes(value as T) ? (value as T) : undefined;

const text: Decoder<string> = (value) => (typeof value === 'string' ? value : undefined);
const flag: Decoder<boolean> = (value) => (typeof value === 'boolean' ? value : undefined);
const idOrNull: Decoder<string | null> = (value) => (value === null || typeof value === 'string' ? value : undefined);

const numberIn =
  (min: number, max: number): Decoder<number> =>
  (value) =>
    typeof value === 'number' && Number.isFinite(value) && value >= min && value <= max ? value : undefined;

const instantOrNull: Decoder<number | null> = (value) =>
  value === null || (typeof value === 'number' && Number.isFinite(value)) ? value : undefined;

// A locale the platform's formatters reject would make every date format throw.
const locale: Decoder<string> = (value) => {
  if (value === '') return value;
  if (typeof value !== 'string') return undefined;
  try {
    Intl.getCanonicalLocales(value);
    return value;
  } catch {
    return undefined;
  }
};

// A damaged entry is dropped alone, so one bad branch does not forget the whole tree.
const recordOf =
  <T>(entry: Decoder<T>): Decoder<Readonly<Record<string, T>>> =>
  (value) => {
    if (typeof value !== 'object' || value === null || Array.isArray(value)) return undefined;
    const decoded: Record<string, T> = {};
    for (const [key, raw] of Object.entries(value as Record<string, unknown>)) {
      const item = entry(raw);
      if (item !== undefined) decoded[key] = item;
    }
    return Object.freeze(decoded);
  };

const DECODERS: { readonly [K in keyof Settings]: Decoder<Settings[K]> } = {
  theme: oneOf('system', 'light', 'dark'),
  name: text,
  sidebarWidth: numberIn(200, 480),
  sidebarCollapsed: flag,
  expanded: recordOf(flag),
  dbViews: recordOf(text),
  startup: oneOf('last', 'home', 'page'),
  startupPage: idOrNull,
  lastPage: idOrNull,
  lastMap: idOrNull,
  defaultFont: oneOf('default', 'serif', 'mono'),
  weekStart: oneOf('auto', 'sunday', 'monday'),
  locale,
  backupSchedule: oneOf('daily', 'weekly', 'off'),
  backupKeep: (value) => (Number.isInteger(value) ? numberIn(1, 1000)(value) : undefined),
  lastBackupAt: instantOrNull,
  keymap: recordOf(text),
  intro: flag,
  introSound: flag,
};

/**
 * Lays a stored record over the defaults key by key: a key that is missing, of the
 * wrong type or outside its values keeps its default, and unknown keys are dropped.
 */
export function decodeSettings(stored: unknown, defaults: Settings): Settings {
  if (typeof stored !== 'object' || stored === null || Array.isArray(stored)) return defaults;
  const record = stored as Record<string, unknown>;
  const decoded: Record<string, unknown> = { ...defaults };
  for (const key of Object.keys(DECODERS) as (keyof Settings)[]) {
    if (!Object.hasOwn(record, key)) continue;
    const value = (DECODERS[key] as Decoder<unknown>)(record[key]);
    if (value !== undefined) decoded[key] = value;
  }
  return Object.freeze(decoded as unknown as Settings);
}
