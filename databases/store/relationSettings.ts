import type { Undo } from './effects';
import { deleteProperty } from './properties';
import { mirrorOf } from './relations';
import type { StoreCore } from './StoreCore';

/** Turns a two-way relation into a one-way one by deleting its mirror; returns the undo. */
export function unlinkRelation(core: StoreCore, dbId: string, propId: string): Undo {
  const property = core.prop(dbId, propId);
  const mirror = mirrorOf(core, property);
  const otherDb = property.relation?.databaseId;
  if (!mirror || !otherDb || !property.relation) return () => {};
  return core.transact(() => {
    const undoMirror = deleteProperty(core, otherDb, mirror.id);
    core.put(dbId, 'properties', { ...core.prop(dbId, propId), relation: { ...property.relation!, relatedPropertyId: null } });
    return () =>
      core.transact(() => {
        undoMirror();
        core.put(dbId, 'properties', property);
      });
  });
}

/**
 * Points a relation at another database: the old mirror is deleted, and links to rows that are
 * not rows of the new database are cleared, since cells and rollups would otherwise still show
 * them. Returns the undo, which brings back the mirror, the settings and every cleared link.
 */
export function retargetRelation(core: StoreCore, dbId: string, propId: string, targetDbId: string): Undo {
  const property = core.prop(dbId, propId);
  if (property.type !== 'relation') throw new Error(`Unknown property ${propId}`);
  if (property.relation?.databaseId === targetDbId) return () => {};
  core.databaseOrThrow(targetDbId);
  const cleared: { id: string; value: unknown }[] = [];
  const undoMirror = core.transact(() => {
    const undo = unlinkRelation(core, dbId, propId);
    core.put(dbId, 'properties', {
      ...core.prop(dbId, propId),
      relation: { databaseId: targetDbId, relatedPropertyId: null, limit: property.relation?.limit ?? 'none' },
    });
    for (const row of core.rowsAndTemplates(dbId)) {
      const v = row.values[propId];
      if (!Array.isArray(v)) continue;
      const kept = v.filter((id) => typeof id === 'string' && core.workspace.getPage(id)?.rowOf === targetDbId);
      if (kept.length === v.length) continue;
      cleared.push({ id: row.id, value: v });
      core.workspace.setProp(row.id, propId, kept.length > 0 ? kept : null, { touch: false });
    }
    core.forgetRows(dbId);
    return undo;
  });
  return () =>
    core.transact(() => {
      undoMirror();
      core.put(dbId, 'properties', property);
      for (const { id, value } of cleared) if (core.workspace.getPage(id)) core.workspace.setProp(id, propId, value, { touch: false });
      core.forgetRows(dbId);
    });
}
