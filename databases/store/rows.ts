import { isComputed, isEmptyStored, resolveDynamic, storedKey } from '../schema';
import type { RowRecord } from '../values';
import { impliedValues } from './filterTree';
import { syncMirror } from './relations';
import { rowReminders } from './rowReminders';
import type { StoreCore } from './StoreCore';
import { issueNumber } from './uniqueIds';

/** What a new row is made from; everything is optional. */
export interface NewRow {
  readonly viewId?: string | null;
  /** A template to start from; null for none, left out for the view's default. */
  readonly templateId?: string | null;
  readonly values?: Readonly<Record<string, unknown>>;
  readonly title?: string;
  readonly afterId?: string | null;
  readonly beforeId?: string | null;
  /** Runs no automations. */
  readonly silent?: boolean;
}

/** A row added: its id and the template it was made from. */
export interface AddedRow {
  readonly id: string;
  readonly templateId: string | null;
}

/** A value written: the row as it is now and the value it had before. */
export interface ChangedValue {
  readonly row: RowRecord;
  readonly before: unknown;
  /** False for a template, whose changes run no automations. */
  readonly isRow: boolean;
}

const links = (v: unknown): string[] => (Array.isArray(v) ? v.filter((x): x is string => typeof x === 'string') : []);

/** Writes a row's date reminders through the workspace store; a new row without any has none to replace. */
export function syncRowReminders(core: StoreCore, rowId: string, isNew = false): void {
  const row = core.row(rowId);
  const db = row && core.database(row.databaseId);
  if (!row || !db) return;
  const reminders = rowReminders(row, db.properties);
  if (reminders.length > 0 || !isNew) core.workspace.syncReminders(rowId, reminders, 'props');
}

/** Adds a row: values from its template, its view's filter and the caller, unique numbers, a default status. */
export function addRow(core: StoreCore, dbId: string, options: NewRow = {}): AddedRow {
  const db = core.databaseOrThrow(dbId);
  const view = options.viewId ? db.views.find((v) => v.id === options.viewId) : undefined;
  const templateId = options.templateId !== undefined ? options.templateId : (view?.defaultTemplateId ?? null);
  const template = templateId ? core.workspace.getPage(templateId) : undefined;
  const { workspace } = core;
  const now = workspace.now();
  const initial: Record<string, unknown> = {
    ...template?.props,
    ...impliedValues(view?.filter ?? null, db.properties, workspace.actor),
    ...options.values,
  };
  const id = core.transact(() => {
    const props: Record<string, unknown> = {};
    for (const [key, raw] of Object.entries(initial)) {
      const property = db.properties.find((p) => p.id === key);
      if (property && isComputed(property)) continue;
      const value = resolveDynamic(property, raw, now, workspace.actor);
      if (!isEmptyStored(value)) props[key] = value;
    }
    for (const property of db.properties) {
      if (property.type === 'unique_id') props[property.id] = issueNumber(core, dbId, property.id);
      if (property.type === 'status' && isEmptyStored(props[property.id])) {
        const todo = property.statusGroups?.find((g) => g.id === 'todo')?.optionIds[0];
        const first = todo ?? property.options?.[0]?.id;
        if (first) props[property.id] = first;
      }
    }
    const page = workspace.createPage({
      parentId: db.hostPageId,
      rowOf: dbId,
      title: options.title ?? template?.title ?? '',
      icon: template?.icon ?? null,
      afterId: options.afterId,
      beforeId: options.beforeId,
      props,
    });
    if (template?.cover) workspace.updatePage(page.id, { cover: template.cover }, { touch: false });
    for (const property of db.properties) {
      if (property.type === 'relation' && props[property.id] !== undefined) syncMirror(core, page.id, property, [], links(props[property.id]));
    }
    syncRowReminders(core, page.id, true);
    core.forgetRows(dbId);
    return page.id;
  });
  return { id, templateId: template ? template.id : null };
}

/** Writes one value of a row or template, keeping relations two-way; undefined when nothing changed. */
export function setValue(core: StoreCore, rowId: string, propId: string, value: unknown): ChangedValue | undefined {
  const page = core.workspace.getPage(rowId);
  if (!page || (page.rowOf === null && page.templateOf === null)) throw new Error(`${rowId} is not a database row`);
  if (propId === 'title') {
    core.workspace.updatePage(rowId, { title: typeof value === 'string' ? value : value == null ? '' : String(value) });
    return undefined;
  }
  const dbId = page.rowOf ?? page.templateOf ?? '';
  const property = core.database(dbId)?.properties.find((p) => p.id === propId);
  if (!property || isComputed(property) || property.type === 'unique_id') return undefined;
  let next = value;
  if (property.type === 'relation' && property.relation?.limit === 'one' && Array.isArray(next)) next = next.slice(-1);
  const before = page.props[propId];
  if (storedKey(before) === storedKey(next)) return undefined;
  const isRow = page.rowOf !== null;
  core.transact(() => {
    core.workspace.setProp(rowId, propId, isEmptyStored(next) ? null : next);
    if (property.type === 'relation' && isRow) syncMirror(core, rowId, property, links(before), links(next));
    if (property.type === 'date') syncRowReminders(core, rowId);
    core.forgetRows(dbId);
  });
  return { row: core.row(rowId) as RowRecord, before, isRow };
}

/** Moves rows with what lies under them to Trash; the result restores exactly the pages this moved. */
export function deleteRows(core: StoreCore, ids: readonly string[]): () => void {
  const collected = core.workspace.deletePages(ids);
  const times = collected.map((id) => core.workspace.getPage(id)?.deletedAt ?? 0);
  const latest = Math.max(0, ...times);
  const moved = collected.filter((_, i) => times[i] === latest);
  return () => core.workspace.restorePages(moved);
}
