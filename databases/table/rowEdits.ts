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

  /** Keeps an undo and returns the once-only form to hand its toast; `done` runs after it, however it was asked for. */
  add(undo: Undo, done?: () => void): Undo {
    const run = () => {
      undo();
      done?.();
    };
    const entry = { run, used: false };
    this.entries.push(entry);
    if (this.entries.length > KEPT_UNDOS) this.entries.shift();
    return () => {
      if (entry.used) return;
      entry.used = true;
      run();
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

/** Shows the toast offering an undo; once used (from it or the shortcut) the toast goes. */
function offerUndo(toasts: Pick<ToastStore, 'show' | 'dismiss'>, undos: UndoList, message: string, undo: Undo): Undo {
  let toast = -1;
  const run = undos.add(undo, () => toasts.dismiss(toast));
  toast = toasts.show(message, UNDO_TOAST_MS, { label: 'Undo', run });
  return run;
}

/** Moves rows to Trash and offers to take it back: "Page deleted" or "<n> pages deleted". */
export function deleteRowsWithUndo(
  store: DatabaseStore,
  toasts: Pick<ToastStore, 'show' | 'dismiss'>,
  ids: readonly string[],
  undos = new UndoList(),
): Undo | null {
  if (ids.length === 0) return null;
  return offerUndo(toasts, undos, ids.length === 1 ? 'Page deleted' : `${ids.length} pages deleted`, store.deleteRows(ids));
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
  toasts: Pick<ToastStore, 'show' | 'dismiss'>,
  row: RowRecord,
  property: PropertyRecord,
  undos = new UndoList(),
): Undo | null {
  const before = row.values[property.id];
  if (!isClearable(property) || isEmptyStored(before)) return null;
  store.setValue(row.id, property.id, null);
  return offerUndo(toasts, undos, `${property.name} cleared`, () => {
    if (store.row(row.id)) store.setValue(row.id, property.id, before);
  });
}
