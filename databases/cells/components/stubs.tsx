// Placeholders with the final signatures, replaced as the cells are built.
import type { DatabaseRecord } from '../../schema';
import type { PropertyRecord, SelectOption } from '../../values';
import type { PageRecord } from '../../../core/workspace';

/** Renames, deletes and colours one option. */
export function OptionMenu(_: { database: DatabaseRecord; property: PropertyRecord; option: SelectOption; anchor: HTMLElement; onClose: () => void }) {
  return null;
}

/** The property list at the top of a row's or template's page. */
export function RowProperties(_: { page: PageRecord; readOnly: boolean }) {
  return null;
}
