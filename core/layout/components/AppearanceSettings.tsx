import { effectiveShortcut, shortcutLabel, type FontSetting, type ThemeSetting } from '../../settings';
import { useServices, useSettings } from '../../services';
import { SettingSelect } from './SettingControls';

const THEMES: readonly (readonly [ThemeSetting, string])[] = [
  ['system', 'Use system setting'],
  ['light', 'Light'],
  ['dark', 'Dark'],
];

const FONTS: readonly (readonly [FontSetting, string])[] = [
  ['default', 'Default (sans-serif)'],
  ['serif', 'Serif'],
  ['mono', 'Mono'],
];

/** The "Appearance" section: the theme and the font new pages start with. */
export function AppearanceSettings() {
  const prefs = useSettings();
  const { settings } = useServices();
  return (
    <>
      <SettingSelect
        label="Theme"
        description={`Shortcut: ${shortcutLabel(effectiveShortcut('toggleTheme', prefs.keymap))}`}
        value={prefs.theme}
        options={THEMES}
        onChange={(theme) => settings.update({ theme })}
      />
      <SettingSelect
        label="Font for new pages"
        description="Each page can still change its own font from its menu."
        value={prefs.defaultFont}
        options={FONTS}
        onChange={(defaultFont) => settings.update({ defaultFont })}
      />
    </>
  );
}
