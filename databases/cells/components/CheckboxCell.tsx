import type { PropertyRecord, RowRecord } from '../../values';
import { useDatabaseServices } from '../../frame';
import '../../../assets/db-cells.css';

/** The check box of a checkbox property, toggled in place: checked stores true, unchecked stores nothing. */
export function CheckboxCell({ row, property, disabled }: { row: RowRecord; property: PropertyRecord; disabled: boolean }) {
  const { dbs } = useDatabaseServices();
  return (
    <input
      type="checkbox"
      className="db-checkbox"
      aria-label={`${property.name}: ${row.title || 'Untitled'}`}
      checked={row.values[property.id] === true}
      disabled={disabled}
      onClick={(e) => e.stopPropagation()}
      onChange={(e) => dbs.setValue(row.id, property.id, e.target.checked ? true : null)}
    />
  );
}
