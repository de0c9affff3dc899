// Placeholders with the final signatures, replaced as the view tools are built.
import type { DatabaseRecord, ViewRecord } from '../../schema';

/** The tabs of the view settings. */
export type ViewSettingsTab = 'layout' | 'properties' | 'group' | 'templates' | 'automations';

/** Edits the view's filter tree. */
export function FilterEditor(_: { database: DatabaseRecord; view: ViewRecord }) {
  return null;
}

/** Edits the view's sorts. */
export function SortEditor(_: { database: DatabaseRecord; view: ViewRecord }) {
  return null;
}

/** The view settings: layout, shown properties and grouping. */
export function ViewSettings(_: { database: DatabaseRecord; view: ViewRecord; tab?: ViewSettingsTab }) {
  return null;
}
