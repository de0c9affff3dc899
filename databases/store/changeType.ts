import { newId } from '../../core/ids';
import { defaultSettings, emptyStatusGroups, isComputed, OPTION_TYPES } from '../schema';
import type { FormulaComputer } from '../formulas';
import type { PropertyRecord, PropertyType, StatusGroup } from '../values';
import { convertValue, OptionPool } from './convertValue';
import type { Undo } from './effects';
import { withoutRulesOn } from './filterTree';
import { restoreRecords } from './properties';
import type { SavedRecord, StoreCore } from './StoreCore';
import { numberRows } from './uniqueIds';

function newRecord(old: PropertyRecord, type: PropertyType, pool: OptionPool, fromOptions: boolean): PropertyRecord {
  const base: Record<string, unknown> = { id: old.id, name: old.name, type, order: old.order };
  if (old.description !== undefined) base.description = old.description;
  const defaults = defaultSettings(type, () => newId('option'));
  if (!OPTION_TYPES.has(type)) return { ...base, ...defaults } as PropertyRecord;
  let statusGroups: StatusGroup[] | undefined;
  if (type === 'status') {
    statusGroups = fromOptions && old.statusGroups ? [...old.statusGroups] : emptyStatusGroups();
    const grouped = new Set(statusGroups.flatMap((g) => g.optionIds));
    const loose = pool.options.filter((o) => !grouped.has(o.id)).map((o) => o.id);
    statusGroups = statusGroups.map((g) => (g.id === 'todo' ? { ...g, optionIds: [...g.optionIds, ...loose] } : g));
  }
  return { ...base, options: pool.options, ...(statusGroups ? { statusGroups } : {}) } as unknown as PropertyRecord;
}

/**
 * Changes a property's type, converting every row's and template's value, and drops the
 * property's calculations and filter rules in every view. Returns the undo, which puts the
 * record, the views and every previous value back.
 */
export function changeType(core: StoreCore, computer: FormulaComputer, dbId: string, propId: string, type: PropertyType): Undo {
  const old = core.prop(dbId, propId);
  if (old.type === type || old.type === 'title' || type === 'title') return () => {};
  const db = core.databaseOrThrow(dbId);
  const fromOptions = OPTION_TYPES.has(old.type) && OPTION_TYPES.has(type);
  const pool = new OptionPool(fromOptions ? (old.options ?? []) : [], () => newId('option'));
  const rows = core.rowsAndTemplates(dbId);
  const converted = rows.map((row) => {
    const stored = row.values[propId];
    return isComputed({ type }) ? undefined : convertValue(old.type, type, stored, computer.value(row, old), pool);
  });
  const record = newRecord(old, type, pool, fromOptions);
  const saved: SavedRecord[] = [{ dbId, key: 'properties', record: old }];
  const previous: { id: string; value: unknown }[] = [];
  const counter = core.nested(dbId, 'counters').get(propId);
  core.transact(() => {
    core.put(dbId, 'properties', record);
    rows.forEach((row, i) => {
      const before = row.values[propId];
      const after = converted[i];
      if (before === undefined && after === undefined) return;
      previous.push({ id: row.id, value: before });
      core.workspace.setProp(row.id, propId, after ?? null, { touch: false });
    });
    core.forgetRows(dbId);
    if (type === 'unique_id') numberRows(core, dbId, propId);
    for (const view of db.views) {
      const calcs = view.calcs[propId] !== undefined && view.calcs[propId] !== 'none' ? { ...view.calcs, [propId]: 'none' } : view.calcs;
      const filter = withoutRulesOn(view.filter, propId);
      if (calcs === view.calcs && filter === view.filter) continue;
      saved.push({ dbId, key: 'views', record: view });
      core.put(dbId, 'views', { ...view, calcs, filter });
    }
  });
  return () =>
    core.transact(() => {
      restoreRecords(core, saved);
      for (const { id, value } of previous) {
        if (core.workspace.getPage(id)) core.workspace.setProp(id, propId, value ?? null, { touch: false });
      }
      const counters = core.nested(dbId, 'counters');
      if (counter === undefined) counters.delete(propId);
      else counters.set(propId, counter);
      core.forgetRows(dbId);
    });
}
