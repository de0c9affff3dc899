import { useRef, useState } from 'react';
import { Plus } from 'lucide-react';
import type { DatabaseRecord } from '../../schema';
import type { PropertyRecord, SelectOption, StatusGroup } from '../../values';
import { OptionMenu } from '../../cells';
import { useDatabaseServices } from '../../frame';
import { dropIndex, groupEndIndex, statusSections } from '../optionGroups';
import { OPTION_DRAG_TYPE, OptionLine } from './OptionLine';

/** The options of a select or multi-select property, or a status property's groups of options. */
export function OptionsPanel({ database, property }: { database: DatabaseRecord; property: PropertyRecord }) {
  const { dbs } = useDatabaseServices();
  const [editing, setEditing] = useState<{ option: SelectOption; anchor: HTMLElement } | null>(null);
  const options = property.options ?? [];
  const status = property.type === 'status';
  const groupOf = (optionId: string) => property.statusGroups?.find((g) => g.optionIds.includes(optionId))?.id;

  const lines = (list: readonly SelectOption[], group?: StatusGroup) =>
    list.map((option, i) => (
      <OptionLine
        key={option.id}
        name={option.name}
        color={option.color}
        optionId={option.id}
        first={i === 0}
        onMoveUp={() => {
          const above = list[i - 1];
          if (above) dbs.moveOption(database.id, property.id, option.id, dropIndex(property, above.id), group?.id);
        }}
        onDropOption={(dragged) => {
          if (!options.some((o) => o.id === dragged)) return;
          dbs.moveOption(database.id, property.id, dragged, dropIndex(property, option.id), status ? (group?.id ?? groupOf(option.id)) : undefined);
        }}
        onEdit={(anchor) => setEditing({ option, anchor })}
      />
    ));

  const editedOption = editing && options.find((o) => o.id === editing.option.id);
  return (
    <div className="prop-panel">
      {status ? (
        statusSections(property).map(({ group, options: held }) => (
          <section key={group.id} className="prop-status-group" aria-label={group.name}>
            <GroupHeading
              name={group.name}
              onDropOption={(dragged) => {
                if (options.some((o) => o.id === dragged)) dbs.moveOption(database.id, property.id, dragged, groupEndIndex(property, dragged, group.id), group.id);
              }}
            />
            {lines(held, group)}
            <AddToGroup group={group} onAdd={(name) => dbs.addOption(database.id, property.id, name, { statusGroup: group.id })} />
          </section>
        ))
      ) : (
        <>
          <div className="prop-heading">Options</div>
          {lines(options)}
          <AddOption onAdd={(name) => dbs.addOption(database.id, property.id, name)} />
        </>
      )}
      {editing && editedOption && (
        <OptionMenu database={database} property={property} option={editedOption} anchor={editing.anchor} onClose={() => setEditing(null)} />
      )}
    </div>
  );
}

/** A status group's heading, which takes a dropped option to the end of the group (an empty one included). */
function GroupHeading({ name, onDropOption }: { name: string; onDropOption: (draggedId: string) => void }) {
  const [target, setTarget] = useState(false);
  return (
    <div
      className={target ? 'prop-heading is-drop-target' : 'prop-heading'}
      onDragOver={(event) => {
        if (!event.dataTransfer.types.includes(OPTION_DRAG_TYPE)) return;
        event.preventDefault();
        setTarget(true);
      }}
      onDragLeave={() => setTarget(false)}
      onDrop={(event) => {
        setTarget(false);
        const dragged = event.dataTransfer.getData(OPTION_DRAG_TYPE);
        if (!dragged) return;
        event.preventDefault();
        onDropOption(dragged);
      }}
    >
      {name}
    </div>
  );
}

/** The field under a select's options that adds the typed option. */
function AddOption({ onAdd }: { onAdd: (name: string) => void }) {
  const [name, setName] = useState('');
  const add = () => {
    if (name.trim()) onAdd(name.trim());
    setName('');
  };
  return (
    <div className="prop-add-option">
      <input
        type="text"
        aria-label="Add an option"
        placeholder="Add an option"
        value={name}
        onChange={(event) => setName(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === 'Enter') add();
        }}
      />
      <button type="button" className="icon-button" aria-label="Add the option" title="Add" onClick={add}>
        <Plus size={14} aria-hidden />
      </button>
    </div>
  );
}

/** The button under a status group that opens a field adding an option to that group. */
function AddToGroup({ group, onAdd }: { group: StatusGroup; onAdd: (name: string) => void }) {
  const [open, setOpen] = useState(false);
  const [name, setName] = useState('');
  // Escape takes the field away from under the focus; the button gets it back.
  const refocus = useRef(false);
  // A field removed by Escape may still report losing the focus: that must not add the option.
  const cancelled = useRef(false);
  const finish = (keep: boolean) => {
    if (keep && name.trim()) onAdd(name.trim());
    setName('');
    setOpen(false);
  };
  if (!open) {
    return (
      <button
        type="button"
        className="menu-item prop-add-to-group"
        ref={(button) => {
          if (button && refocus.current) button.focus();
          refocus.current = false;
        }}
        onClick={() => {
          cancelled.current = false;
          setOpen(true);
        }}
      >
        <Plus size={14} aria-hidden />
        <span className="menu-label">{`Add an option to ${group.name}`}</span>
      </button>
    );
  }
  return (
    <div className="prop-add-option">
      <input
        type="text"
        aria-label="Option name"
        placeholder="Option name"
        autoFocus
        value={name}
        onChange={(event) => setName(event.target.value)}
        onBlur={() => {
          if (!cancelled.current) finish(true);
        }}
        onKeyDown={(event) => {
          if (event.key === 'Enter') {
            if (name.trim()) onAdd(name.trim());
            setName('');
          } else if (event.key === 'Escape') {
            // Closes this field only, not the whole menu.
            event.stopPropagation();
            refocus.current = true;
            cancelled.current = true;
            finish(false);
          }
        }}
      />
    </div>
  );
}
