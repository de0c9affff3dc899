import { useCallback, useRef, useState, type ReactNode, type SyntheticEvent } from 'react';
import { AnchoredPanel } from '../../../core/ui';
import type { DatabaseRecord } from '../../schema';
import type { PropertyRecord, PropertyType, RowRecord } from '../../values';
import { isTextType } from '../textValue';
import type { Owe } from './owe';
import { useStore } from '../../../core/state';
import { useDatabaseServices } from '../../frame';
import { DateEditor } from './DateEditor';
import { FilesEditor } from './FilesEditor';
import { NumberEditor } from './NumberEditor';
import { OptionEditor } from './OptionEditor';
import { PersonEditor } from './PersonEditor';
import { RelationEditor } from './RelationEditor';
import { TextEditor } from './TextEditor';
import '../../../assets/db-cells.css';

const MIN_WIDTH = 220;

const NO_EDITOR: ReadonlySet<PropertyType> = new Set([
  'formula', 'rollup', 'created_time', 'created_by', 'last_edited_time', 'last_edited_by', 'unique_id', 'button', 'checkbox',
]);

/** Whether a property type has a cell editor; checkboxes are toggled in place and buttons pressed. */
export function hasCellEditor(type: PropertyType): boolean {
  return !NO_EDITOR.has(type);
}

/**
 * The editor of one value, in a pop-over laid over its cell: at the cell's top left, at least
 * 220 px or the cell's width wide. Escape, a press outside and the editors' own "done" keys
 * close it, writing what was typed.
 */
export function CellEditor({
  database: given,
  row: givenRow,
  property: givenProperty,
  anchor,
  onClose,
}: {
  database: DatabaseRecord;
  row: RowRecord;
  property: PropertyRecord;
  anchor: HTMLElement;
  onClose: () => void;
}) {
  const { dbs } = useDatabaseServices();
  // Edits made here (a created option, a new format) show at once, whoever draws the cell.
  useStore(dbs);
  const database = dbs.database(given.id) ?? given;
  const property = database.properties.find((p) => p.id === givenProperty.id) ?? givenProperty;
  const row = dbs.row(givenRow.id) ?? givenRow;
  // At least 220 px, or as wide as the cell when that is wider; measured once, as it opens.
  const [minWidth] = useState(() => Math.max(MIN_WIDTH, anchor.getBoundingClientRect().width));
  // The write the open editor owes when the pop-over closes (what was typed), if any.
  const owed = useRef<(() => void) | null>(null);
  const owe: Owe = useCallback((write) => {
    owed.current = write;
  }, []);
  const closed = useRef(false);

  const close = useCallback(() => {
    if (closed.current) return;
    closed.current = true;
    owed.current?.();
    onClose();
  }, [onClose]);

  let body: ReactNode = null;
  if (isTextType(property.type)) body = <TextEditor row={row} property={property} type={property.type} owe={owe} onDone={close} />;
  else if (property.type === 'number') body = <NumberEditor row={row} property={property} owe={owe} onDone={close} />;
  else if (property.type === 'select' || property.type === 'multi_select' || property.type === 'status')
    body = <OptionEditor database={database} row={row} property={property} onDone={close} />;
  else if (property.type === 'date') body = <DateEditor database={database} row={row} property={property} />;
  else if (property.type === 'person') body = <PersonEditor row={row} property={property} />;
  else if (property.type === 'files') body = <FilesEditor row={row} property={property} />;
  else if (property.type === 'relation') body = <RelationEditor row={row} property={property} onDone={close} />;
  if (body === null) return null;

  return (
    // Keys and clicks in the pop-over pass through the React tree of whatever drew it: keep them
    // from reaching a table's own keys and cell activation, or the page's shortcuts.
    <div className="db-cell-editor-events" onKeyDown={stop} onClick={stop} onDoubleClick={stop}>
      <AnchoredPanel anchor={anchor} label={`Edit ${property.name}`} placement="over" minWidth={minWidth} className="db-cell-editor" onClose={close}>
        {body}
      </AnchoredPanel>
    </div>
  );
}

const stop = (event: SyntheticEvent) => event.stopPropagation();
