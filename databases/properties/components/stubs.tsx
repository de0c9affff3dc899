// Placeholders with the final signatures, replaced as the property menu is built.
import type { DatabaseRecord, ViewRecord } from '../../schema';
import type { PropertyRecord, PropertyType } from '../../values';

/** Manages one property: name, type, settings, view actions, duplicate and delete. */
export function PropertyMenu(_: {
  database: DatabaseRecord;
  property: PropertyRecord;
  view?: ViewRecord;
  anchor: HTMLElement;
  onClose: () => void;
  onFilter?: (propertyId: string) => void;
}) {
  return null;
}

/** Offers the property types to choose from. */
export function TypePicker(_: { current: PropertyType | null; anchor: HTMLElement; onPick: (type: PropertyType) => void; onClose: () => void }) {
  return null;
}
