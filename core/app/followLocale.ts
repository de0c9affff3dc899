import { setCollationLocale } from '../../databases/values';
import { localeSetting, settingsStore } from '../settings';

/** Keeps text ordering in the locale the settings name (the browser's own when none); returns the stop function. */
export function followLocale(): () => void {
  let applied: string | undefined | null = null;
  const apply = (): void => {
    const locale = localeSetting();
    if (locale === applied) return;
    applied = locale;
    setCollationLocale(locale);
  };
  apply();
  return settingsStore.subscribe(apply);
}
