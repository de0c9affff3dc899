import { useRef, useState, type KeyboardEvent } from 'react';
import { useServices, type DialogViewProps } from '../../services';
import { Dialog } from '../../ui';
import { openingSection, SETTINGS_SECTIONS, type SettingsSectionKey } from '../settingsSections';
import { AppearanceSettings } from './AppearanceSettings';
import { DataSettings } from './DataSettings';
import { RegionSettings } from './RegionSettings';
import { ShortcutSettings } from './ShortcutSettings';
import { StartupSettings } from './StartupSettings';

function SectionContent({ section }: { section: SettingsSectionKey }) {
  switch (section) {
    case 'appearance':
      return <AppearanceSettings />;
    case 'startup':
      return <StartupSettings />;
    case 'region':
      return <RegionSettings />;
    case 'shortcuts':
      return <ShortcutSettings />;
    case 'data':
      return <DataSettings />;
  }
}

/** The settings dialog: the section list on the left, the chosen section beside it. */
export function SettingsDialog({ request }: DialogViewProps<'settings'>) {
  const { dialogs } = useServices();
  const [section, setSection] = useState(() => openingSection(request.section));
  const tabs = useRef<(HTMLButtonElement | null)[]>([]);
  const index = SETTINGS_SECTIONS.findIndex((entry) => entry.key === section);
  const title = SETTINGS_SECTIONS[index]?.title ?? '';

  // The list is one stop for Tab; the arrows, Home and End move through it and open as they go.
  const onKeyDown = (event: KeyboardEvent) => {
    const last = SETTINGS_SECTIONS.length - 1;
    const next =
      event.key === 'ArrowDown' ? (index + 1) % (last + 1)
      : event.key === 'ArrowUp' ? (index + last) % (last + 1)
      : event.key === 'Home' ? 0
      : event.key === 'End' ? last
      : null;
    if (next === null) return;
    const target = SETTINGS_SECTIONS[next];
    if (!target) return;
    event.preventDefault();
    setSection(target.key);
    tabs.current[next]?.focus();
  };

  return (
    <Dialog title="Settings" className="settings-dialog" onClose={dialogs.close}>
      <div className="settings-layout">
        <div className="settings-nav" role="tablist" aria-label="Settings sections" aria-orientation="vertical" onKeyDown={onKeyDown}>
          {SETTINGS_SECTIONS.map((entry, i) => (
            <button
              key={entry.key}
              ref={(button) => {
                tabs.current[i] = button;
              }}
              type="button"
              role="tab"
              id={`settings-tab-${entry.key}`}
              aria-selected={entry.key === section}
              aria-controls="settings-panel"
              tabIndex={entry.key === section ? 0 : -1}
              className={entry.key === section ? 'settings-nav-item is-active' : 'settings-nav-item'}
              onClick={() => setSection(entry.key)}
            >
              {entry.title}
            </button>
          ))}
        </div>
        <div className="settings-panel" id="settings-panel" role="tabpanel" aria-labelledby={`settings-tab-${section}`}>
          <h3 className="settings-section-title">{title}</h3>
          <SectionContent section={section} />
        </div>
      </div>
    </Dialog>
  );
}
