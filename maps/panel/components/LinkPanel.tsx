import { useStore } from '../../../core/state';
import { DraftField } from './DraftField';
import type { PanelServices } from './PanelServices';

/** The panel for a selected link: its ends, label, strength and direction. */
export function LinkPanel({ id, services }: { id: string; services: PanelServices }) {
  const { actions, editable } = services;
  const { store } = actions;
  useStore(store);
  const snapshot = store.snapshot();
  const edge = snapshot.edges.get(id);
  if (!edge) return null;
  const title = (nodeId: string) => snapshot.nodes.get(nodeId)?.title || 'Untitled';
  return (
    <>
      <h2 className="nm-panel-title">Link</h2>
      <div className="nm-link-ends">
        <button type="button" className="nm-tool" onClick={() => actions.select([edge.sourceId])}>
          {title(edge.sourceId)}
        </button>
        <span className="nm-panel-muted">{edge.directed ? '↓ leads to' : '↕ linked with'}</span>
        <button type="button" className="nm-tool" onClick={() => actions.select([edge.targetId])}>
          {title(edge.targetId)}
        </button>
      </div>
      <DraftField
        label="Label"
        placeholder="e.g. causes, raises risk of"
        value={edge.label}
        readOnly={!editable}
        onChange={(label) => store.updateEdge(id, { label }, { merge: true })}
      />
      <label className="nm-panel-row">
        <span className="nm-panel-label">Strength · {edge.strength}</span>
        <input
          type="range"
          min={1}
          max={5}
          step={1}
          aria-label="Strength"
          value={edge.strength}
          disabled={!editable}
          onChange={(e) => store.updateEdge(id, { strength: Number(e.target.value) }, { merge: true })}
        />
        <span className="nm-panel-hint">Thicker line, and impulses travel along it more often.</span>
      </label>
      <label className="nm-panel-check">
        <input type="checkbox" checked={edge.directed} disabled={!editable} onChange={(e) => store.updateEdge(id, { directed: e.target.checked })} />
        Has a direction
      </label>
      {editable && (
        <div className="nm-panel-actions">
          {edge.directed && (
            <button type="button" className="nm-tool" onClick={() => store.reverseEdge(id)}>
              Reverse
            </button>
          )}
          <button
            type="button"
            className="nm-tool danger"
            onClick={() => {
              store.deleteEdges([id]);
              actions.clear();
            }}
          >
            Delete link
          </button>
        </div>
      )}
    </>
  );
}
