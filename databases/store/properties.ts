import { newId } from '../../core/ids';
import { defaultSettings, isComputed, TYPE_LABELS, type DatabaseRecord, type ViewRecord } from '../schema';
import type { PropertyRecord, PropertyType } from '../values';
import type { Undo } from './effects';
import { withoutRulesOn } from './filterTree';
import { keyAfter, keyBefore } from './orderKey';
import { backfillMirror, mirrorOf } from './relations';
import { renameInFormulas } from './renameInFormulas';
import type { SavedRecord, StoreCore } from './StoreCore';
import { uniqueName } from './uniqueName';
import { numberRows } from './uniqueIds';

/** What a new property is made from. */
export interface NewProperty {
  readonly type: PropertyType;
  readonly name?: string;
  readonly afterId?: string | null;
  readonly viewId?: string | null;
  readonly config?: Partial<PropertyRecord>;
  /** For a configured relation: also make the mirror property on the other side. */
  readonly twoWay?: boolean;
}

/** Every database record, listed or not, as renames and schema copies see them. */
export function allDatabases(core: StoreCore): DatabaseRecord[] {
  return [...core.map.keys()].flatMap((id) => core.database(id) ?? []);
}

function withVisible(view: ViewRecord, id: string, afterId: string | null | undefined): ViewRecord {
  if (view.visible.includes(id)) return view;
  const at = afterId ? view.visible.indexOf(afterId) : -1;
  const visible = [...view.visible];
  if (at >= 0) visible.splice(at + 1, 0, id);
  else visible.push(id);
  return { ...view, visible };
}

/** Adds a property, shows it in every table view and the given view, and sets up what its type needs. */
export function addProperty(core: StoreCore, dbId: string, options: NewProperty): PropertyRecord {
  if (options.type === 'title') throw new Error('A database has exactly one title property');
  const db = core.databaseOrThrow(dbId);
  const name = uniqueName(db.properties, options.name?.trim() || TYPE_LABELS[options.type]);
  const record = {
    id: newId('property'),
    name,
    type: options.type,
    order: keyAfter(db.properties, options.afterId),
    ...defaultSettings(options.type, () => newId('option')),
    ...options.config,
  } as PropertyRecord;
  core.transact(() => {
    core.put(dbId, 'properties', record);
    for (const view of db.views) {
      if (view.type === 'table' || view.id === options.viewId) core.put(dbId, 'views', withVisible(view, record.id, options.afterId));
    }
    if (record.type === 'unique_id') numberRows(core, dbId, record.id);
    if (record.type === 'relation' && options.twoWay && record.relation?.databaseId) linkRelation(core, dbId, record.id);
  });
  return core.prop(dbId, record.id);
}

/** Merges a patch into a property; a new name is made unique, and formulas that named the old one follow. */
export function updateProperty(core: StoreCore, dbId: string, propId: string, patch: Partial<PropertyRecord>): void {
  const db = core.databaseOrThrow(dbId);
  const old = core.prop(dbId, propId);
  const trimmed = patch.name?.trim();
  const name = trimmed ? uniqueName(db.properties, trimmed, propId) : old.name;
  const next = { ...old, ...patch, id: old.id, name } as PropertyRecord;
  core.transact(() => {
    const before = name !== old.name ? allDatabases(core) : [];
    core.put(dbId, 'properties', next);
    for (const change of name !== old.name ? renameInFormulas(before, dbId, old.name, name) : []) {
      const current = core.prop(change.databaseId, change.property.id);
      core.put(change.databaseId, 'properties', { ...current, formula: { ...current.formula, expression: change.expression } });
    }
    if (next.type === 'unique_id' && patch.uniqueId) numberRows(core, dbId, propId);
  });
}

/** Every view without a property: not shown, sorted, filtered, grouped or dated by it. */
function viewWithout(view: ViewRecord, id: string): ViewRecord {
  const next: { -readonly [K in keyof ViewRecord]: ViewRecord[K] } = {
    ...view,
    visible: view.visible.filter((v) => v !== id),
    sorts: view.sorts.filter((s) => s.propertyId !== id),
    filter: withoutRulesOn(view.filter, id),
    groupBy: view.groupBy?.propertyId === id ? null : view.groupBy,
    subGroupBy: view.subGroupBy?.propertyId === id ? null : view.subGroupBy,
  };
  if (view.dateProperty === id) delete next.dateProperty;
  if (view.endDateProperty === id) next.endDateProperty = null;
  return next;
}

/** Writes records back as they were, in one transaction. */
export function restoreRecords(core: StoreCore, records: readonly SavedRecord[]): void {
  core.transact(() => {
    for (const saved of records) {
      if (!core.map.has(saved.dbId)) continue;
      if (saved.key === 'properties') core.put(saved.dbId, 'properties', saved.record);
      else core.put(saved.dbId, 'views', saved.record);
    }
  });
}

/** Removes a property from the schema and every view; row values stay. Returns the undo. */
export function deleteProperty(core: StoreCore, dbId: string, propId: string): Undo {
  const property = core.prop(dbId, propId);
  if (property.type === 'title') throw new Error("The title property can't be deleted");
  const db = core.databaseOrThrow(dbId);
  const saved: SavedRecord[] = [{ dbId, key: 'properties', record: property }];
  core.transact(() => {
    core.remove(dbId, 'properties', propId);
    for (const view of db.views) {
      const next = viewWithout(view, propId);
      if (JSON.stringify(next) === JSON.stringify(view)) continue;
      saved.push({ dbId, key: 'views', record: view });
      core.put(dbId, 'views', next);
    }
    const mirror = mirrorOf(core, property);
    const otherDb = property.relation?.databaseId;
    if (mirror && otherDb && mirror.relation?.relatedPropertyId === propId) {
      saved.push({ dbId: otherDb, key: 'properties', record: mirror });
      core.put(otherDb, 'properties', { ...mirror, relation: { ...mirror.relation, relatedPropertyId: null } });
    }
  });
  return () => restoreRecords(core, saved);
}

/** Adds a copy of a property right after it, with a copy of every row's stored value. */
export function duplicateProperty(core: StoreCore, dbId: string, propId: string): PropertyRecord {
  const source = core.prop(dbId, propId);
  if (source.type === 'title') throw new Error("The title property can't be duplicated");
  const { id: _id, name, type, order: _order, ...settings } = source;
  const config: Partial<PropertyRecord> =
    type === 'relation' && settings.relation ? { ...settings, relation: { ...settings.relation, relatedPropertyId: null } } : settings;
  return core.transact(() => {
    const copy = addProperty(core, dbId, { type, name: `${name} (copy)`, afterId: propId, config });
    if (!isComputed(source) && type !== 'unique_id') {
      for (const row of core.rows(dbId)) {
        const v = row.values[propId];
        if (v !== undefined && v !== null) core.workspace.setProp(row.id, copy.id, v, { touch: false });
      }
      core.forgetRows(dbId);
    }
    return copy;
  });
}

/** Moves a property just before another one, or to the end. */
export function moveProperty(core: StoreCore, dbId: string, propId: string, beforeId?: string | null): void {
  const property = core.prop(dbId, propId);
  const order = keyBefore(core.databaseOrThrow(dbId).properties, beforeId, propId);
  core.transact(() => core.put(dbId, 'properties', { ...property, order }));
}

/** Makes the mirror of a relation property on the other side and fills it from the existing links. */
export function linkRelation(core: StoreCore, dbId: string, propId: string): PropertyRecord | undefined {
  const property = core.prop(dbId, propId);
  const settings = property.relation;
  if (property.type !== 'relation' || !settings || !core.database(settings.databaseId)) return undefined;
  const existing = mirrorOf(core, property);
  if (existing) return existing;
  const self = settings.databaseId === dbId;
  const name = self ? `${property.name} (related)` : `Related ${core.databaseOrThrow(dbId).name || 'Untitled'}`;
  return core.transact(() => {
    const mirror = addProperty(core, settings.databaseId, {
      type: 'relation',
      name,
      config: { relation: { databaseId: dbId, relatedPropertyId: propId, limit: 'none' } },
    });
    const linked = { ...core.prop(dbId, propId), relation: { ...settings, relatedPropertyId: mirror.id } };
    core.put(dbId, 'properties', linked);
    backfillMirror(core, dbId, linked, mirror);
    return mirror;
  });
}
