import { useCallback, useRef, useState } from 'react';
import { Check, Trash2 } from 'lucide-react';
import { COLORS, type DatabaseRecord } from '../../schema';
import type { PropertyRecord, SelectOption } from '../../values';
import { AnchoredPanel } from '../../../core/ui';
import { useDatabaseServices } from '../../frame';
import '../../../assets/db-cells.css';

const colourLabel = (name: string) => name.charAt(0).toUpperCase() + name.slice(1);

/**
 * Renames, deletes and colours one option, beside the button that opened it; closing it keeps a
 * changed name. Deleting takes the option out of every row, so a toast offers to put it all back.
 */
export function OptionMenu({
  database,
  property,
  option,
  anchor,
  onClose,
}: {
  database: DatabaseRecord;
  property: PropertyRecord;
  option: SelectOption;
  anchor: HTMLElement;
  onClose: () => void;
}) {
  const { dbs, toasts } = useDatabaseServices();
  const [name, setName] = useState(option.name);
  const closed = useRef(false);
  const current = property.options?.find((o) => o.id === option.id) ?? option;

  const finish = useCallback(
    (keepName: boolean) => {
      if (closed.current) return;
      closed.current = true;
      const trimmed = name.trim();
      if (keepName && trimmed !== '' && trimmed !== option.name) dbs.updateOption(database.id, property.id, option.id, { name: trimmed });
      onClose();
    },
    [dbs, database.id, property.id, option, name, onClose],
  );

  const remove = () => {
    const undo = dbs.deleteOption(database.id, property.id, option.id);
    finish(false);
    toasts.show(`Deleted “${current.name}”`, 6000, { label: 'Undo', run: undo });
  };

  return (
    <AnchoredPanel anchor={anchor} label={`Edit option ${current.name}`} placement="right" className="db-option-menu" onClose={() => finish(true)}>
      <input
        className="db-field"
        aria-label="Option name"
        value={name}
        autoFocus
        onChange={(e) => setName(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === 'Enter') {
            e.preventDefault();
            finish(true);
          }
        }}
      />
      <button type="button" className="db-text-button" onClick={remove}>
        <Trash2 size={14} aria-hidden />
        Delete
      </button>
      <div className="db-editor-heading">Colours</div>
      <div role="group" aria-label="Colours">
        {COLORS.map((color) => (
          <button
            key={color}
            type="button"
            className="db-text-button"
            aria-pressed={current.color === color}
            onClick={() => dbs.updateOption(database.id, property.id, option.id, { color })}
          >
            <span className={`db-swatch tag-${color}`} aria-hidden />
            {colourLabel(color)}
            {current.color === color && <Check size={14} className="db-list-tick" aria-hidden />}
          </button>
        ))}
      </div>
    </AnchoredPanel>
  );
}
