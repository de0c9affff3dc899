import type { DatabaseRecord, ViewRecord } from '../schema';
import type { PropertyRecord } from '../values';

/** The properties of a view split into the shown ones (in `visible` order) and the hidden ones; the title is in neither. */
export interface ShownProperties {
  readonly title: PropertyRecord | undefined;
  readonly shown: readonly PropertyRecord[];
  readonly hidden: readonly PropertyRecord[];
}

/** Which properties a view shows; ids of deleted properties in `visible` are skipped. */
export function shownProperties(database: DatabaseRecord, view: ViewRecord): ShownProperties {
  const byId = new Map(database.properties.map((p) => [p.id, p]));
  const shown: PropertyRecord[] = [];
  const seen = new Set<string>();
  for (const id of view.visible) {
    const p = byId.get(id);
    if (!p || p.type === 'title' || seen.has(id)) continue;
    seen.add(id);
    shown.push(p);
  }
  return {
    title: database.properties.find((p) => p.type === 'title'),
    shown,
    hidden: database.properties.filter((p) => p.type !== 'title' && !seen.has(p.id)),
  };
}

/** The `visible` list with a property shown at the end. */
export function showProperty(props: ShownProperties, id: string): string[] {
  return [...props.shown.map((p) => p.id), id];
}

/** The `visible` list with a property hidden. */
export function hideProperty(props: ShownProperties, id: string): string[] {
  return props.shown.filter((p) => p.id !== id).map((p) => p.id);
}

/** The `visible` list with every hidden property appended. */
export function showAllProperties(props: ShownProperties): string[] {
  return [...props.shown, ...props.hidden].map((p) => p.id);
}
