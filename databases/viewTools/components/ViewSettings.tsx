import { useRef, useState, type KeyboardEvent } from 'react';
import type { DatabaseRecord, ViewRecord } from '../../schema';
import { GroupTab } from './GroupTab';
import { LayoutTab } from './LayoutTab';
import { PropertiesTab } from './PropertiesTab';
import { AutomationsTab } from '../../automationEditor';
import { TemplatesTab } from '../../templates';
import '../../../assets/db-viewTools.css';

/** The tabs of the view settings. */
export type ViewSettingsTab = 'layout' | 'properties' | 'group' | 'templates' | 'automations';

const LABELS: Readonly<Record<ViewSettingsTab, string>> = {
  layout: 'Layout',
  properties: 'Properties',
  group: 'Group',
  templates: 'Templates',
  automations: 'Automations',
};

/** The tabs a view offers: charts and calendars are not grouped. */
function tabsOf(view: ViewRecord): ViewSettingsTab[] {
  const grouped = view.type !== 'chart' && view.type !== 'calendar';
  return grouped ? ['layout', 'properties', 'group', 'templates', 'automations'] : ['layout', 'properties', 'templates', 'automations'];
}

/** The view settings: layout, shown properties, grouping, templates and automations, opening on the requested tab when the view has it. */
export function ViewSettings({ database, view, tab }: { database: DatabaseRecord; view: ViewRecord; tab?: ViewSettingsTab }) {
  const tabs = tabsOf(view);
  const [chosen, setChosen] = useState<ViewSettingsTab>(tab ?? 'layout');
  const current = tabs.includes(chosen) ? chosen : 'layout';
  const list = useRef<HTMLDivElement>(null);
  const onKeyDown = (event: KeyboardEvent) => {
    const step = event.key === 'ArrowRight' ? 1 : event.key === 'ArrowLeft' ? -1 : 0;
    if (step === 0) return;
    event.preventDefault();
    const next = tabs[(tabs.indexOf(current) + step + tabs.length) % tabs.length]!;
    setChosen(next);
    list.current?.querySelector<HTMLElement>(`[data-tab="${next}"]`)?.focus();
  };
  return (
    <div className="db-view-settings">
      <div ref={list} className="db-settings-tabs" role="tablist" aria-label="View settings" onKeyDown={onKeyDown}>
        {tabs.map((t) => (
          <button
            key={t}
            type="button"
            role="tab"
            id={`db-settings-tab-${view.id}-${t}`}
            data-tab={t}
            aria-selected={t === current}
            aria-controls={`db-settings-panel-${view.id}`}
            tabIndex={t === current ? 0 : -1}
            onClick={() => setChosen(t)}
          >
            {LABELS[t]}
          </button>
        ))}
      </div>
      <div role="tabpanel" id={`db-settings-panel-${view.id}`} aria-labelledby={`db-settings-tab-${view.id}-${current}`} className="db-settings-panel">
        {current === 'layout' && <LayoutTab database={database} view={view} />}
        {current === 'properties' && <PropertiesTab database={database} view={view} />}
        {current === 'group' && <GroupTab database={database} view={view} />}
        {current === 'templates' && <TemplatesTab database={database} view={view} />}
        {current === 'automations' && <AutomationsTab database={database} />}
      </div>
    </div>
  );
}
