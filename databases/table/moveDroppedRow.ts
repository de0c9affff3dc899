import type { ToastStore } from '../../core/services';
import { IMPOSSIBLE, NO_VALUE, valueForGroup } from '../query';
import type { DatabaseStore } from '../store';
import type { RowDragPayload } from './rowDrag';

/** Where a dragged row was dropped: the groupings and keys of the place, whether order is manual, and a neighbour. */
export interface RowDropTarget {
  readonly groupProperty?: string | null;
  readonly groupKey?: string | null;
  readonly subGroupProperty?: string | null;
  readonly subGroupKey?: string | null;
  readonly manual: boolean;
  readonly beforeId?: string | null;
  readonly afterId?: string | null;
}

interface GroupChange {
  readonly propertyId: string;
  readonly value: unknown;
}

/**
 * Moves a dropped row: into the target's group and sub-group (refused with a toast when the
 * property cannot take that group), then, in manual order, before or after the neighbour.
 * Both group values are worked out before anything is written, so a refused sub-group leaves the
 * group as it was. Returns whether the drop was accepted.
 */
export function moveDroppedRow(
  store: DatabaseStore,
  toasts: Pick<ToastStore, 'show'>,
  payload: RowDragPayload,
  target: RowDropTarget,
): boolean {
  const row = store.row(payload.rowId);
  const database = row && store.database(row.databaseId);
  if (!row || !database || row.databaseId !== database.id) return false;
  const changes: GroupChange[] = [];
  const levels = [
    [target.groupProperty, target.groupKey, payload.fromGroup],
    [target.subGroupProperty, target.subGroupKey, payload.fromSubGroup],
  ] as const;
  for (const [propertyId, toKey, fromKey] of levels) {
    if (!propertyId || toKey == null || toKey === (fromKey ?? NO_VALUE)) continue;
    const property = database.properties.find((p) => p.id === propertyId);
    if (!property) continue;
    const value = valueForGroup(property, row.values[property.id], fromKey ?? NO_VALUE, toKey);
    if (value === IMPOSSIBLE) {
      toasts.show(`Rows can't be moved between ${property.name} groups`);
      return false;
    }
    changes.push({ propertyId, value: value ?? null });
  }
  for (const { propertyId, value } of changes) store.setValue(row.id, propertyId, value);
  const neighbour = target.beforeId ?? target.afterId;
  if (target.manual && neighbour && neighbour !== row.id) {
    store.moveRow(row.id, target.beforeId ? { beforeId: target.beforeId } : { afterId: target.afterId });
  }
  return true;
}
