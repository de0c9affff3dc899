import type { Settings } from './Settings';

/** The locale setting for the platform's formatters, or undefined for the browser's own. */
export function localeSetting(settings: Settings): string | undefined {
  return settings.locale === '' ? undefined : settings.locale;
}

interface WeekInfoLocale {
  getWeekInfo?: () => { firstDay: number };
  weekInfo?: { firstDay: number };
}

/**
 * The first day of the week, 0 (Sunday) to 6: fixed by the setting, or asked of the
 * locale's week information, where 7 means Sunday; 0 when the platform cannot tell.
 */
export function weekStartDay(settings: Settings, browserLanguage: string | undefined): number {
  if (settings.weekStart === 'sunday') return 0;
  if (settings.weekStart === 'monday') return 1;
  try {
    const locale = new Intl.Locale(settings.locale || browserLanguage || 'en-US') as Intl.Locale & WeekInfoLocale;
    const info = locale.getWeekInfo?.() ?? locale.weekInfo;
    if (!info || !Number.isInteger(info.firstDay)) return 0;
    return info.firstDay % 7;
  } catch {
    return 0;
  }
}

/** The name of a locale's region in that locale's own language, with the locale after it. */
export function regionLabel(locale: string): string {
  try {
    const region = new Intl.Locale(locale).region;
    const name = region ? new Intl.DisplayNames([locale], { type: 'region' }).of(region) : undefined;
    return `${name ?? locale} (${locale})`;
  } catch {
    return locale;
  }
}

// A fixed moment, so every format shows the same example: 14 March 2026, 15:30.
const EXAMPLE_DATE = new Date(2026, 2, 14, 15, 30);

/** An example date and number in a locale, or the browser's own when it is empty. */
export function formatExample(locale: string): string {
  const tag = locale === '' ? undefined : locale;
  const date = EXAMPLE_DATE.toLocaleString(tag, {
    weekday: 'short',
    day: 'numeric',
    month: 'long',
    year: 'numeric',
    hour: 'numeric',
    minute: '2-digit',
  });
  return `Example: ${date} · ${(1234.5).toLocaleString(tag)}`;
}
