import { exportText, type PropertyRecord, type RowRecord, type ValueSource } from '../values';
import { numberShape } from './cellShapes';

const FORMULA_START = /^[=+\-@\t\r]/;

/**
 * A cell's text made safe for spreadsheet programs, which run a cell starting with "=", "+",
 * "-", "@", tab or carriage return as a formula: such text gets a leading apostrophe, except
 * a plain number such as "-12.5" or "-$1,234.50", which cannot run anything and should stay a number.
 */
export function guardSpreadsheetText(text: string): string {
  return FORMULA_START.test(text) && numberShape(text) < 0 ? `'${text}` : text;
}

/** The text the CSV export writes for a cell: the export text, guarded against formula injection. */
export function csvExportText(source: ValueSource, row: RowRecord, property: PropertyRecord): string {
  return guardSpreadsheetText(exportText(source, row, property));
}
