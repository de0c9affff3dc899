import { useState } from 'react';
import { Dialog } from '../../../core/ui';
import { useStore } from '../../../core/state';
import { panelVariant } from '../panelLogic';
import { IdeaPanel } from './IdeaPanel';
import { LinkPanel } from './LinkPanel';
import { MapSettingsPanel } from './MapSettingsPanel';
import type { PanelServices } from './PanelServices';
import { SelectionPanel } from './SelectionPanel';
import '../../../assets/map-panel.css';

/** The side panel ("Properties") beside the canvas; shows whatever is selected, else the map settings. */
export function MapPanel({ services }: { services: PanelServices }) {
  const { actions, prefs } = services;
  useStore(actions);
  useStore(prefs);
  const variant = panelVariant({
    panelPref: prefs.get().panel,
    panelMode: actions.panelMode,
    selection: actions.selection,
    selectedEdge: actions.selectedEdge,
  });
  const ids = [...actions.selection];
  return (
    <>
      {variant !== null && (
        <aside className="nm-panel" aria-label="Properties">
          <div className="nm-panel-head">
            <span className="nm-panel-label">Properties</span>
            <button type="button" className="nm-tool" aria-label="Close panel" title="Close panel" onClick={services.close}>
              ×
            </button>
          </div>
          {variant === 'link' && <LinkPanel key={actions.selectedEdge} id={actions.selectedEdge!} services={services} />}
          {variant === 'idea' && <IdeaPanel key={ids[0]} id={ids[0]!} services={services} />}
          {variant === 'ideas' && <SelectionPanel ids={ids} services={services} />}
          {variant === 'map' && <MapSettingsPanel services={services} />}
        </aside>
      )}
      {actions.grouping && <NewGroupDialog count={actions.grouping.length} onDone={(label) => actions.finishGroup(label)} />}
    </>
  );
}

/** Asks for the name of a new group. */
function NewGroupDialog({ count, onDone }: { count: number; onDone: (label: string | null) => void }) {
  const [label, setLabel] = useState('');
  return (
    <Dialog title={`Group ${count === 1 ? 'this idea' : `${count} ideas`}`} onClose={() => onDone(null)}>
      <form
        onSubmit={(e) => {
          e.preventDefault();
          onDone(label.trim() || 'Group');
        }}
      >
        <p>Groups draw a soft outline around related ideas.</p>
        <label className="nm-panel-row">
          <span className="nm-panel-label">Group name</span>
          <input className="nm-field" aria-label="Group name" autoFocus value={label} onChange={(e) => setLabel(e.target.value)} />
        </label>
        <div className="dialog-actions">
          <button type="button" className="button" onClick={() => onDone(null)}>
            Cancel
          </button>
          <button type="submit" className="button primary">
            Create group
          </button>
        </div>
      </form>
    </Dialog>
  );
}
