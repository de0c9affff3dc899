import { setCollationLocale } from '../../databases/values';
import { localeSetting, type SettingsStore } from '../settings';

/** Keeps text ordering in the locale the settings name (the browser's own when none); returns the stop function. */
export function followLocale(settings: SettingsStore): () => void {
  let applied: string | undefined | null = null;
  const apply = (): void => {
    const locale = localeSetting(settings.get());
    if (locale === applied) return;
    applied = locale;
    setCollationLocale(locale);
  };
  apply();
  return settings.subscribe(apply);
}
