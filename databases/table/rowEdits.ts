import type { ToastStore } from '../../core/services';
import { isComputed, isEmptyStored } from '../schema';
import type { DatabaseStore, Undo } from '../store';
import type { PropertyRecord, RowRecord } from '../values';

/** How long the toasts offering "Undo" stay, in milliseconds. */
export const UNDO_TOAST_MS = 6000;

/** How many undos a list keeps for the shortcut; older ones stay reachable from their toasts only. */
const KEPT_UNDOS = 50;

/**
 * The undos a table offers to Mod+Z, newest last. Each runs at most once, whichever of its
 * toast or the shortcut asks first.
 */
export class UndoList {
  private readonly entries: { readonly run: Undo; used: boolean }[] = [];

  /** Keeps an undo and returns the once-only form to hand its toast. */
  add(undo: Undo): Undo {
    const entry = { run: undo, used: false };
    this.entries.push(entry);
    if (this.entries.length > KEPT_UNDOS) this.entries.shift();
    return () => {
      if (entry.used) return;
      entry.used = true;
      undo();
    };
  }

  /** Runs the newest undo not yet used; false when there is none. */
  undoLast(): boolean {
    for (let entry = this.entries.pop(); entry; entry = this.entries.pop()) {
      if (entry.used) continue;
      entry.used = true;
      entry.run();
      return true;
    }
    return false;
  }
}

/** Moves rows to Trash and offers to take it back: "Page deleted" or "<n> pages deleted". */
export function deleteRowsWithUndo(
  store: DatabaseStore,
  toasts: Pick<ToastStore, 'show'>,
  ids: readonly string[],
  undos = new UndoList(),
): Undo | null {
  if (ids.length === 0) return null;
  const undo = undos.add(store.deleteRows(ids));
  toasts.show(ids.length === 1 ? 'Page deleted' : `${ids.length} pages deleted`, UNDO_TOAST_MS, { label: 'Undo', run: undo });
  return undo;
}

/** Whether Backspace or Delete may clear a property's cells: stored values only, the title excepted. */
export function isClearable(property: PropertyRecord): boolean {
  return !isComputed(property) && property.type !== 'unique_id' && property.type !== 'title';
}

/**
 * Clears one cell and offers to restore it; relation links (and so their mirrors) come back with
 * the value. Null when there was nothing to clear.
 */
export function clearCellWithUndo(
  store: DatabaseStore,
  toasts: Pick<ToastStore, 'show'>,
  row: RowRecord,
  property: PropertyRecord,
  undos = new UndoList(),
): Undo | null {
  const before = row.values[property.id];
  if (!isClearable(property) || isEmptyStored(before)) return null;
  store.setValue(row.id, property.id, null);
  const undo = undos.add(() => {
    if (store.row(row.id)) store.setValue(row.id, property.id, before);
  });
  toasts.show(`${property.name} cleared`, UNDO_TOAST_MS, { label: 'Undo', run: undo });
  return undo;
}
