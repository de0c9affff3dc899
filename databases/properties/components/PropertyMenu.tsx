import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { ChevronRight, Copy, Trash2 } from 'lucide-react';
import { AnchoredPanel } from '../../../core/ui';
import { useStore } from '../../../core/state';
import { TYPE_LABELS, type DatabaseRecord, type ViewRecord } from '../../schema';
import type { PropertyRecord } from '../../values';
import { FormulaEditor } from '../../formulaEditor';
import { useDatabaseServices } from '../../frame';
import { PropertyTypeIcon } from './PropertyTypeIcon';
import { SettingsPanel } from './SettingsPanel';
import { TypePicker } from './TypePicker';
import { MenuAction, ViewActions } from './ViewActions';
import '../../../assets/db-properties.css';

/** How long the toast offering to bring back a deleted property stays. */
const DELETE_TOAST_MS = 6000;

/**
 * The menu of one property, beside its anchor: its name, its type, the settings of that type,
 * what it does to the view it was opened from, and duplicating or deleting it. It follows the
 * stored property, so a type change shows the new type's settings at once.
 */
export function PropertyMenu({
  database,
  property,
  view,
  anchor,
  onClose,
  onFilter,
}: {
  database: DatabaseRecord;
  property: PropertyRecord;
  view?: ViewRecord;
  anchor: HTMLElement;
  onClose: () => void;
  onFilter?: (propertyId: string) => void;
}) {
  const { dbs, toasts } = useDatabaseServices();
  useStore(dbs);
  const db = dbs.database(database.id) ?? database;
  const live = db.properties.find((p) => p.id === property.id);
  const liveView = view && (dbs.view(db.id, view.id) ?? view);
  const [name, setName] = useState(property.name);
  const [picking, setPicking] = useState<HTMLElement | null>(null);
  const [editingFormula, setEditingFormula] = useState(false);

  // Everything that ends the menu stores a pending rename first; the ref sees the latest text.
  const pending = useRef({ name, live });
  useLayoutEffect(() => {
    pending.current = { name, live };
  });
  const commitName = () => {
    const { name: typed, live: current } = pending.current;
    const trimmed = typed.trim();
    if (!current) return;
    if (trimmed && trimmed !== current.name) dbs.updateProperty(db.id, current.id, { name: trimmed });
    // The store may have made the name unique, or refused a blank one.
    setName(dbs.database(db.id)?.properties.find((p) => p.id === current.id)?.name ?? current.name);
  };
  const close = () => {
    commitName();
    onClose();
  };
  const finish = (action: () => void) => {
    commitName();
    action();
    onClose();
  };

  // Deleted elsewhere, or by an undo: nothing is left to manage.
  const gone = live === undefined;
  useEffect(() => {
    if (gone) onClose();
  }, [gone, onClose]);
  if (!live) return null;

  if (editingFormula) return <FormulaEditor database={db} property={live} onClose={onClose} />;

  const title = live.type === 'title';
  const remove = () => {
    const undo = dbs.deleteProperty(db.id, live.id);
    onClose();
    toasts.show(`Deleted “${live.name}”`, DELETE_TOAST_MS, { label: 'Undo', run: undo });
  };
  const openFormula = () => {
    commitName();
    setEditingFormula(true);
  };

  return (
    <AnchoredPanel anchor={anchor} label={`${live.name} property`} className="property-menu" onClose={close}>
      <div className="prop-name">
        <PropertyTypeIcon type={live.type} size={16} />
        <input
          type="text"
          aria-label="Property name"
          value={name}
          onChange={(event) => setName(event.target.value)}
          onBlur={commitName}
          onKeyDown={(event) => {
            if (event.key === 'Enter') close();
          }}
        />
      </div>
      {!title && (
        <button
          type="button"
          className="menu-item prop-type"
          aria-haspopup="menu"
          aria-expanded={picking !== null}
          onClick={(event) => setPicking(picking ? null : event.currentTarget)}
        >
          <span className="menu-label">Type</span>
          <span className="prop-type-current">
            <PropertyTypeIcon type={live.type} />
            {TYPE_LABELS[live.type]}
            <ChevronRight size={14} aria-hidden />
          </span>
        </button>
      )}
      {picking && (
        <TypePicker
          current={live.type}
          anchor={picking}
          onClose={() => setPicking(null)}
          onPick={(type) => {
            setPicking(null);
            dbs.changeType(db.id, live.id, type);
            if (type === 'formula') openFormula();
          }}
        />
      )}
      <SettingsPanel database={db} property={live} onEditFormula={openFormula} />
      {liveView && (
        <>
          <div className="menu-separator" role="separator" />
          <ViewActions database={db} property={live} view={liveView} onFilter={onFilter} finish={finish} />
        </>
      )}
      {!title && (
        <>
          <div className="menu-separator" role="separator" />
          <MenuAction icon={<Copy size={14} aria-hidden />} onClick={() => finish(() => dbs.duplicateProperty(db.id, live.id))}>
            Duplicate property
          </MenuAction>
          <MenuAction icon={<Trash2 size={14} aria-hidden />} danger onClick={remove}>
            Delete property
          </MenuAction>
        </>
      )}
    </AnchoredPanel>
  );
}
