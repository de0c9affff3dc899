import type { ToastStore } from '../../core/services';
import { IMPOSSIBLE, NO_VALUE, valueForGroup } from '../query';
import type { DatabaseStore } from '../store';
import type { RowDragPayload } from './rowDrag';

/** Where a dropped row goes: a group and sub-group of properties, and a neighbour in manual order. */
export interface RowMoveTarget {
  readonly groupProperty?: string | null;
  readonly groupKey?: string | null;
  readonly subGroupProperty?: string | null;
  readonly subGroupKey?: string | null;
  readonly manual: boolean;
  readonly beforeId?: string;
  readonly afterId?: string;
}

// Moves the row into one grouping's target group; false when the property cannot take that group.
function regroup(store: DatabaseStore, toasts: Pick<ToastStore, 'show'>, rowId: string, propertyId: string | null | undefined, from: string | undefined, to: string | null | undefined): boolean {
  if (!propertyId || to === undefined || to === null || to === (from ?? NO_VALUE)) return true;
  const row = store.row(rowId);
  const database = row && store.database(row.databaseId);
  const property = database?.properties.find((p) => p.id === propertyId);
  if (!row || !property) return true;
  const value = valueForGroup(property, row.values[property.id], from ?? NO_VALUE, to);
  if (value === IMPOSSIBLE) {
    toasts.show(`Rows can't be moved between ${property.name} groups`);
    return false;
  }
  store.setValue(rowId, property.id, value ?? null);
  return true;
}

/** Moves a dropped row into its target's group and sub-group, then next to its neighbour in manual order. */
export function moveDroppedRow(store: DatabaseStore, toasts: Pick<ToastStore, 'show'>, payload: RowDragPayload, target: RowMoveTarget): void {
  if (!store.row(payload.rowId)) return;
  if (!regroup(store, toasts, payload.rowId, target.groupProperty, payload.fromGroup, target.groupKey)) return;
  if (!regroup(store, toasts, payload.rowId, target.subGroupProperty, payload.fromSubGroup, target.subGroupKey)) return;
  if (!target.manual) return;
  if (target.beforeId && target.beforeId !== payload.rowId) store.moveRow(payload.rowId, { beforeId: target.beforeId });
  else if (target.afterId && target.afterId !== payload.rowId) store.moveRow(payload.rowId, { afterId: target.afterId });
}
