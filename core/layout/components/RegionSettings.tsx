import { formatExample, OFFERED_LOCALES, regionLabel, type WeekStartSetting } from '../../settings';
import { useServices, useSettings } from '../../services';
import { SettingRow, SettingSelect } from './SettingControls';

const LOCALES: readonly (readonly [string, string])[] = [['', 'Same as the browser'], ...OFFERED_LOCALES.map((locale) => [locale, regionLabel(locale)] as const)];

const WEEK_STARTS: readonly (readonly [WeekStartSetting, string])[] = [
  ['auto', 'From the format above'],
  ['sunday', 'Sunday'],
  ['monday', 'Monday'],
];

/** The "Language & region" section: the interface language, date and number format, first weekday. */
export function RegionSettings() {
  const prefs = useSettings();
  const { settings } = useServices();
  return (
    <>
      <SettingRow
        label="Interface language"
        description="The interface is in English. Other languages are planned."
        control={(describedBy) => (
          <span className="settings-value" aria-describedby={describedBy}>
            English
          </span>
        )}
      />
      <SettingSelect
        label="Date and number format"
        description={formatExample(prefs.locale)}
        value={prefs.locale}
        options={LOCALES}
        onChange={(locale) => settings.update({ locale })}
      />
      <SettingSelect
        label="First day of the week"
        description="Used by calendars and date pickers."
        value={prefs.weekStart}
        options={WEEK_STARTS}
        onChange={(weekStart) => settings.update({ weekStart })}
      />
    </>
  );
}
