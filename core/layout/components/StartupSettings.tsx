import { useWorkspaceVersion, useApp } from '../../app/components/AppContext';
import type { StartupSetting } from '../../settings';
import { useServices, useSettings } from '../../services';
import { titleOf } from '../../sidebar/moveTargets';
import { startPageChoices, startupChange } from '../settingsSections';
import { SettingSelect, SettingSwitch } from './SettingControls';

const STARTUPS: readonly (readonly [StartupSetting, string])[] = [
  ['last', 'The last page you visited'],
  ['home', 'Home'],
  ['page', 'A specific page'],
];

/** The "Start-up" section: what opens at launch and the intro. */
export function StartupSettings() {
  const { store } = useApp();
  useWorkspaceVersion();
  const prefs = useSettings();
  const { settings } = useServices();
  const topLevel = store.children(null);
  const choices = startPageChoices(store.favorites(), topLevel);
  return (
    <>
      <SettingSelect
        label="When the app opens, show"
        description="Opening a link to a page always shows that page. With the intro on, the app opens on Neural Maps instead."
        value={prefs.startup}
        options={STARTUPS}
        onChange={(startup) => settings.update(startupChange(startup, prefs, topLevel))}
      />
      {prefs.startup === 'page' && (
        <SettingSelect
          label="Page"
          value={prefs.startupPage ?? ''}
          options={choices.map((page) => [page.id, titleOf(page)] as const)}
          onChange={(startupPage) => settings.update({ startupPage })}
        />
      )}
      <SettingSwitch
        label="Play intro on launch"
        description="A short start-up sequence, then your most recent neural map. Any key or click skips it."
        checked={prefs.intro}
        onChange={(intro) => settings.update({ intro })}
      />
      {prefs.intro && <SettingSwitch label="Intro sound" checked={prefs.introSound} onChange={(introSound) => settings.update({ introSound })} />}
    </>
  );
}
