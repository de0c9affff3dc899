import { PALETTE, type MapSnapshot } from '../../model';

const NEW_GROUP = '\u0000new';

/** The group of some ideas: none, one of the map's groups, or a new one named in a dialog. */
export function GroupPicker({ snapshot, value, editable, onGroup, onNewGroup }: {
  snapshot: MapSnapshot;
  value: string | null;
  editable: boolean;
  onGroup: (groupId: string | null) => void;
  onNewGroup: () => void;
}) {
  return (
    <label className="nm-panel-row">
      <span className="nm-panel-label">Group</span>
      <select
        className="nm-field"
        aria-label="Group"
        value={value ?? ''}
        disabled={!editable}
        onChange={(e) => {
          if (e.target.value === NEW_GROUP) onNewGroup();
          else onGroup(e.target.value === '' ? null : e.target.value);
        }}
      >
        <option value="">None</option>
        {[...snapshot.groups.values()].map((group) => (
          <option key={group.id} value={group.id}>
            {group.label || 'Untitled group'}
          </option>
        ))}
        <option value={NEW_GROUP}>New group…</option>
      </select>
    </label>
  );
}

/** Colour swatches: "Default" and the palette. */
export function ColourPicker({ value, editable, onColour }: { value: string | null; editable: boolean; onColour: (colour: string | null) => void }) {
  return (
    <div className="nm-panel-row">
      <span className="nm-panel-label">Colour</span>
      <div className="nm-swatches" role="radiogroup" aria-label="Colour">
        {[null, ...PALETTE].map((colour) => (
          <button
            key={colour ?? 'default'}
            type="button"
            role="radio"
            aria-checked={value === colour}
            aria-label={colour ?? 'Default'}
            title={colour ? colour[0]!.toUpperCase() + colour.slice(1) : 'Default'}
            disabled={!editable}
            className={`nm-swatch nm-swatch-${colour ?? 'default'}`}
            onClick={() => onColour(colour)}
          />
        ))}
      </div>
    </div>
  );
}
