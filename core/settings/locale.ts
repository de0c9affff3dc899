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
