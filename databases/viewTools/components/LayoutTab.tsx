import { ChartSettings } from '../../chart';
import { BUILT_LAYOUTS, LAYOUT_ICONS, useDatabaseServices } from '../../frame';
import type { DatabaseRecord, ViewRecord } from '../../schema';
import { LAYOUT_LABELS } from '../../store';
import { CardSettings, DateSettings } from './LayoutSettings';
import { Toggle } from './SettingControls';

/** The view's layout and the settings of that layout. */
export function LayoutTab({ database, view }: { database: DatabaseRecord; view: ViewRecord }) {
  const { dbs } = useDatabaseServices();
  const store = (patch: Partial<ViewRecord>) => dbs.updateView(database.id, view.id, patch);
  return (
    <div className="db-settings-section">
      <div className="db-layout-choice" role="radiogroup" aria-label="Layout">
        {BUILT_LAYOUTS.map((layout) => {
          const Icon = LAYOUT_ICONS[layout];
          return (
            <button
              key={layout}
              type="button"
              role="radio"
              aria-checked={view.type === layout}
              className="db-layout-option"
              onClick={() => dbs.changeViewType(database.id, view.id, layout)}
            >
              <Icon size={18} aria-hidden="true" />
              {LAYOUT_LABELS[layout]}
            </button>
          );
        })}
      </div>
      {view.type === 'table' && (
        <>
          <Toggle label="Wrap all text" checked={view.wrap} onChange={(wrap) => store({ wrap })} />
          <Toggle label="Freeze the first column" checked={view.freezeFirst} onChange={(freezeFirst) => store({ freezeFirst })} />
        </>
      )}
      {(view.type === 'board' || view.type === 'gallery') && <CardSettings database={database} view={view} onChange={store} />}
      {(view.type === 'calendar' || view.type === 'timeline') && <DateSettings database={database} view={view} onChange={store} />}
      {view.type === 'chart' && <ChartSettings database={database} view={view} />}
      <Toggle label="Show page icons" checked={view.showIcons !== false} onChange={(showIcons) => store({ showIcons })} />
    </div>
  );
}
