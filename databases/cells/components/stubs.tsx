// Placeholders with the final signatures, replaced as the cells are built.
import type { FormulaComputer } from '../../formulas';
import type { DatabaseRecord } from '../../schema';
import type { PropertyRecord, PropertyType, RowRecord, SelectOption } from '../../values';
import type { PageRecord } from '../../../core/workspace';

/** Draws one property value of a row. */
export function CellValue(_: { database: DatabaseRecord; row: RowRecord; property: PropertyRecord; computer: FormulaComputer }) {
  return null;
}

/** The check box of a checkbox property, toggled in place. */
export function CheckboxCell(_: { row: RowRecord; property: PropertyRecord; disabled: boolean }) {
  return null;
}

/** Whether a property type has a cell editor. */
export function hasCellEditor(_: PropertyType): boolean {
  return false;
}

/** The editor of one value, in a popover over its cell. */
export function CellEditor(_: { database: DatabaseRecord; row: RowRecord; property: PropertyRecord; anchor: HTMLElement; onClose: () => void }) {
  return null;
}

/** Renames, deletes and colours one option. */
export function OptionMenu(_: { database: DatabaseRecord; property: PropertyRecord; option: SelectOption; anchor: HTMLElement; onClose: () => void }) {
  return null;
}

/** The property list at the top of a row's or template's page. */
export function RowProperties(_: { page: PageRecord; readOnly: boolean }) {
  return null;
}
