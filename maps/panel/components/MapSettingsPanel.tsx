import { useStore } from '../../../core/state';
import { LAYOUT_LABELS, LAYOUTS, type LayoutName } from '../../model';
import type { MapPrefs } from '../../view/prefs';
import type { PanelServices } from './PanelServices';

const CANVASES: readonly [MapPrefs['canvas'], string][] = [
  ['dark', 'Dark'],
  ['light', 'Light'],
  ['app', 'Match the app'],
];

const CHECKS: readonly [keyof Pick<MapPrefs, 'animation' | 'texture' | 'minimap'>, string][] = [
  ['animation', ' Living animation (breathing, impulses)'],
  ['texture', ' Faint neural texture'],
  ['minimap', ' Minimap'],
];

/** The panel with nothing selected: the map's counts, layout, canvas, view choices and groups. */
export function MapSettingsPanel({ services }: { services: PanelServices }) {
  const { actions, editable, prefs } = services;
  const { store } = actions;
  useStore(store);
  useStore(prefs);
  const snapshot = store.snapshot();
  const current = prefs.get();
  return (
    <>
      <h2 className="nm-panel-title">Map</h2>
      <p className="nm-panel-muted">
        {snapshot.nodes.size} ideas · {snapshot.edges.size} links · {snapshot.groups.size} groups
      </p>
      <label className="nm-panel-row">
        <span className="nm-panel-label">Layout</span>
        <select
          className="nm-field"
          aria-label="Layout"
          value={snapshot.meta.layout}
          disabled={!editable}
          onChange={(e) => actions.setLayout(e.target.value as LayoutName)}
        >
          {LAYOUTS.map((name) => (
            <option key={name} value={name}>
              {LAYOUT_LABELS[name]}
            </option>
          ))}
        </select>
      </label>
      <div className="nm-panel-row">
        <span className="nm-panel-label">Canvas</span>
        <div className="nm-segments" role="radiogroup" aria-label="Canvas">
          {CANVASES.map(([canvas, label]) => (
            <button key={canvas} type="button" role="radio" aria-checked={current.canvas === canvas} onClick={() => prefs.set({ canvas })}>
              {label}
            </button>
          ))}
        </div>
      </div>
      {CHECKS.map(([key, label]) => (
        <label key={key} className="nm-panel-check">
          <input type="checkbox" checked={current[key]} onChange={(e) => prefs.set({ [key]: e.target.checked })} />
          {label}
        </label>
      ))}
      {snapshot.groups.size > 0 && (
        <div className="nm-panel-row">
          <span className="nm-panel-label">Groups</span>
          <ul className="nm-group-list">
            {[...snapshot.groups.values()].map((group) => (
              <li key={group.id}>
                <input
                  type="text"
                  className="nm-field"
                  aria-label="Group name"
                  placeholder="Untitled group"
                  defaultValue={group.label}
                  readOnly={!editable}
                  onBlur={(e) => {
                    if (editable && e.target.value !== group.label) store.updateGroup(group.id, { label: e.target.value });
                  }}
                />
                {editable && (
                  <button type="button" className="nm-tool" onClick={() => store.deleteGroup(group.id)}>
                    Ungroup
                  </button>
                )}
              </li>
            ))}
          </ul>
        </div>
      )}
    </>
  );
}
