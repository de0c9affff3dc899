import { newId } from '../../core/ids';
import { nextColor } from '../schema';
import type { PropertyRecord, SelectOption } from '../values';
import type { Undo } from './effects';
import { restoreRecords } from './properties';
import type { StoreCore } from './StoreCore';

/** What a new option may be given besides its name. */
export interface NewOption {
  readonly color?: string;
  /** The status group a status option joins; "todo" by default. */
  readonly statusGroup?: string;
}

/** Adds an option, or returns the one that already has the name (trimmed, ignoring case). */
export function addOption(core: StoreCore, dbId: string, propId: string, name: string, options: NewOption = {}): SelectOption {
  const property = core.prop(dbId, propId);
  const trimmed = name.trim();
  const list = property.options ?? [];
  const existing = list.find((o) => o.name.trim().toLowerCase() === trimmed.toLowerCase());
  if (existing) return existing;
  const option: SelectOption = { id: newId('option'), name: trimmed, color: options.color ?? nextColor(list.length) };
  const next: PropertyRecord = { ...property, options: [...list, option] };
  if (property.type === 'status') {
    const target = options.statusGroup ?? 'todo';
    Object.assign(next, {
      statusGroups: (property.statusGroups ?? []).map((g) => (g.id === target ? { ...g, optionIds: [...g.optionIds, option.id] } : g)),
    });
  }
  core.transact(() => core.put(dbId, 'properties', next));
  return option;
}

/** Merges a patch into an option; a blank name ignores the whole patch. */
export function updateOption(core: StoreCore, dbId: string, propId: string, optionId: string, patch: Partial<SelectOption>): void {
  const property = core.prop(dbId, propId);
  if (patch.name !== undefined && patch.name.trim() === '') return;
  const options = (property.options ?? []).map((o) => (o.id === optionId ? { ...o, ...patch, id: o.id } : o));
  core.transact(() => core.put(dbId, 'properties', { ...property, options }));
}

/** Deletes an option and takes it out of every row and template; returns the undo that puts both back. */
export function deleteOption(core: StoreCore, dbId: string, propId: string, optionId: string): Undo {
  const property = core.prop(dbId, propId);
  const previous: { id: string; value: unknown }[] = [];
  core.transact(() => {
    core.put(dbId, 'properties', {
      ...property,
      options: (property.options ?? []).filter((o) => o.id !== optionId),
      ...(property.statusGroups
        ? { statusGroups: property.statusGroups.map((g) => ({ ...g, optionIds: g.optionIds.filter((id) => id !== optionId) })) }
        : {}),
    });
    for (const row of core.rowsAndTemplates(dbId)) {
      const v = row.values[propId];
      const next = Array.isArray(v) ? v.filter((id) => id !== optionId) : v === optionId ? null : v;
      if (next === v || (Array.isArray(v) && Array.isArray(next) && next.length === v.length)) continue;
      previous.push({ id: row.id, value: v });
      core.workspace.setProp(row.id, propId, Array.isArray(next) && next.length === 0 ? null : next, { touch: false });
    }
    core.forgetRows(dbId);
  });
  return () =>
    core.transact(() => {
      restoreRecords(core, [{ dbId, key: 'properties', record: property }]);
      for (const { id, value } of previous) if (core.workspace.getPage(id)) core.workspace.setProp(id, propId, value, { touch: false });
      core.forgetRows(dbId);
    });
}

/** Moves an option to an index of the list and, for a status, optionally into another group. */
export function moveOption(core: StoreCore, dbId: string, propId: string, optionId: string, index: number, groupId?: string): void {
  const property = core.prop(dbId, propId);
  const list = [...(property.options ?? [])];
  const at = list.findIndex((o) => o.id === optionId);
  if (at < 0) return;
  const [option] = list.splice(at, 1);
  list.splice(Math.max(0, Math.min(index, list.length)), 0, option as SelectOption);
  const next: Record<string, unknown> = { ...property, options: list };
  if (property.type === 'status' && property.statusGroups) {
    const position = new Map(list.map((o, i) => [o.id, i]));
    next.statusGroups = property.statusGroups.map((g) => {
      let ids = g.optionIds;
      if (groupId) ids = ids.filter((id) => id !== optionId).concat(g.id === groupId ? [optionId] : []);
      return { ...g, optionIds: [...ids].sort((a, b) => (position.get(a) ?? 0) - (position.get(b) ?? 0)) };
    });
  }
  core.transact(() => core.put(dbId, 'properties', next as unknown as PropertyRecord));
}
