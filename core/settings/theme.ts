import type { SettingsStore, ThemeSetting } from './Settings';

/** The theme actually shown. */
export type Theme = 'light' | 'dark';

/** The setting, except that "system" follows the platform's preference (light when it cannot tell). */
export function themeFor(setting: ThemeSetting, prefersDark: boolean): Theme {
  if (setting === 'system') return prefersDark ? 'dark' : 'light';
  return setting;
}

/** Where the theme is read from and written to. */
export interface ThemeEnvironment {
  /** The root element whose "theme" data attribute the style sheets key on. */
  readonly root: Pick<HTMLElement, 'dataset'>;
  /** The platform's dark colour-scheme query, or null when the platform has none. */
  readonly darkQuery: MediaQueryList | null;
}

/** Keeps the root's theme attribute in step with the settings and the platform's preference. */
export class ThemeController {
  constructor(
    private readonly settings: SettingsStore,
    private readonly env: ThemeEnvironment,
  ) {}

  /** The effective theme right now. */
  effective(): Theme {
    return themeFor(this.settings.get().theme, this.env.darkQuery?.matches ?? false);
  }

  /** Writes the effective theme into the root element. */
  apply(): void {
    this.env.root.dataset.theme = this.effective();
  }

  /** Pins the opposite of what is shown now. */
  toggle(): void {
    this.settings.update({ theme: this.effective() === 'dark' ? 'light' : 'dark' });
  }

  /** Applies now and after every settings or platform change; returns the stop function. */
  start(): () => void {
    this.apply();
    const apply = () => this.apply();
    const stopSettings = this.settings.subscribe(apply);
    const query = this.env.darkQuery;
    query?.addEventListener('change', apply);
    return () => {
      stopSettings();
      query?.removeEventListener('change', apply);
    };
  }
}
