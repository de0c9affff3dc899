import { useStore } from '../../../core/state';
import type { PanelServices } from './PanelServices';
import { ColourPicker, GroupPicker } from './Pickers';

/** The panel for several selected ideas: colour and group for all, duplicate, delete. */
export function SelectionPanel({ ids, services }: { ids: readonly string[]; services: PanelServices }) {
  const { actions, editable } = services;
  const { store } = actions;
  useStore(store);
  const snapshot = store.snapshot();
  const nodes = ids.map((id) => snapshot.nodes.get(id)).filter((node) => node !== undefined);
  const same = <T,>(pick: (node: (typeof nodes)[number]) => T): T | null =>
    nodes.length > 0 && nodes.every((node) => pick(node) === pick(nodes[0]!)) ? pick(nodes[0]!) : null;
  return (
    <>
      <h2 className="nm-panel-title">
        {ids.length} ideas selected
      </h2>
      <ColourPicker
        value={same((node) => node.colour)}
        editable={editable}
        onColour={(colour) => store.transact(() => ids.forEach((id) => store.updateNode(id, { colour })))}
      />
      <GroupPicker
        snapshot={snapshot}
        value={same((node) => node.groupId)}
        editable={editable}
        onGroup={(groupId) => store.setGroup(ids, groupId)}
        onNewGroup={() => actions.group(ids)}
      />
      {editable && (
        <div className="nm-panel-actions">
          <button type="button" className="nm-tool" onClick={() => actions.duplicate(ids)}>
            Duplicate
          </button>
          <button type="button" className="nm-tool danger" onClick={() => services.remove(ids)}>
            Delete
          </button>
        </div>
      )}
    </>
  );
}
