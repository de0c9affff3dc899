// A placeholder with the final signature, replaced as the formula editor is built.
import type { DatabaseRecord } from '../../schema';
import type { PropertyRecord } from '../../values';

/** The dialog that edits a formula property's expression. */
export function FormulaEditor(_: { database: DatabaseRecord; property: PropertyRecord; onClose: () => void }) {
  return null;
}
