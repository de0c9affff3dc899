import * as Y from 'yjs';
import { newId } from '../../core/ids';
import type { ViewLayout } from '../schema';
import type { PropertyRecord } from '../values';
import { addProperty } from './properties';
import { addRow } from './rows';
import type { StoreCore } from './StoreCore';
import { addView } from './views';

/** What a new database is made from. */
export interface NewDatabase {
  /** The host page of an inline database; a full-page database gets a new one. */
  readonly hostPageId?: string;
  readonly parentId?: string | null;
  readonly inline: boolean;
  readonly name?: string;
  readonly view?: ViewLayout;
  readonly blankRows?: number;
}

const DEFAULT_PROPERTY: Partial<Record<ViewLayout, { type: PropertyRecord['type']; name: string }>> = {
  board: { type: 'status', name: 'Status' },
  chart: { type: 'status', name: 'Status' },
  calendar: { type: 'date', name: 'Date' },
  timeline: { type: 'date', name: 'Dates' },
};

function newEntry(id: string, hostPageId: string, inline: boolean, name: string, icon: string | null): Y.Map<unknown> {
  const entry = new Y.Map<unknown>();
  entry.set('id', id);
  entry.set('hostPageId', hostPageId);
  entry.set('inline', inline);
  entry.set('name', name);
  entry.set('icon', icon);
  for (const key of ['properties', 'views', 'automations', 'counters']) entry.set(key, new Y.Map<unknown>());
  return entry;
}

/** Creates a database with its title property, a default property, its first view and blank rows; returns its id. */
export function createDatabase(core: StoreCore, options: NewDatabase): string {
  const layout = options.view ?? 'table';
  const id = newId('database');
  return core.transact(() => {
    const hostPageId =
      options.inline && options.hostPageId
        ? options.hostPageId
        : core.workspace.createPage({ parentId: options.parentId ?? null, title: options.name ?? '', databaseId: id }).id;
    core.map.set(id, newEntry(id, hostPageId, options.inline, options.inline ? (options.name ?? '') : '', null));
    core.put(id, 'properties', { id: 'title', name: 'Name', type: 'title', order: 'a0' });
    const preferred = DEFAULT_PROPERTY[layout] ?? { type: 'multi_select', name: 'Tags' };
    const property = addProperty(core, id, preferred);
    const view = addView(core, id, 'main', layout, { propertyId: property.id });
    if (layout === 'table' || layout === 'list' || layout === 'gallery') core.put(id, 'views', { ...view, visible: [property.id] });
    const blank = options.blankRows ?? (layout === 'table' || layout === 'board' ? 3 : 0);
    for (let i = 0; i < blank; i++) addRow(core, id, { silent: true });
    return id;
  });
}

/** Marks the inline databases of a page detached or not by whether a block of the page shows them. */
export function syncInlinePresence(core: StoreCore, hostPageId: string, shown: readonly string[]): void {
  const showing = new Set(shown);
  const changes: [string, boolean][] = [];
  core.map.forEach((entry, id) => {
    if (!(entry instanceof Y.Map) || entry.get('hostPageId') !== hostPageId || entry.get('inline') !== true) return;
    const detached = !showing.has(id);
    if ((entry.get('detached') === true) !== detached) changes.push([id, detached]);
  });
  if (changes.length > 0) core.transact(() => changes.forEach(([id, detached]) => core.setField(id, 'detached', detached)));
}

/** Deletes every database hosted by one of the pages, in one transaction. */
export function purgeHosted(core: StoreCore, pageIds: readonly string[]): void {
  const gone = new Set(pageIds);
  const ids: string[] = [];
  core.map.forEach((entry, id) => {
    if (entry instanceof Y.Map && gone.has(String(entry.get('hostPageId')))) ids.push(id);
  });
  if (ids.length > 0) core.transact(() => ids.forEach((id) => core.map.delete(id)));
}

/** Writes a copy of a database's schema under a new id and host page; relations follow databases copied along. */
export function duplicateSchema(
  core: StoreCore,
  sourceId: string,
  newDbId: string,
  hostPageId: string,
  copied: ReadonlyMap<string, string>,
): void {
  const db = core.databaseOrThrow(sourceId);
  const counters = core.nested(sourceId, 'counters').toJSON() as Record<string, number>;
  const copy = <T>(value: T): T => structuredClone(value);
  core.transact(() => {
    core.map.set(newDbId, newEntry(newDbId, hostPageId, db.inline, db.inline ? db.name : '', db.inline ? db.icon : null));
    for (const property of db.properties) {
      let next = copy(property);
      if (next.type === 'relation' && next.relation) {
        const target = copied.get(next.relation.databaseId);
        next = { ...next, relation: target ? { ...next.relation, databaseId: target } : { ...next.relation, relatedPropertyId: null } };
      }
      core.put(newDbId, 'properties', next);
    }
    for (const view of db.views) core.put(newDbId, 'views', { ...copy(view), defaultTemplateId: null });
    for (const automation of db.automations) core.put(newDbId, 'automations', copy(automation));
    const target = core.nested(newDbId, 'counters');
    for (const [key, value] of Object.entries(counters)) target.set(key, value);
  });
}
