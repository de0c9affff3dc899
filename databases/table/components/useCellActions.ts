import { useCallback, useLayoutEffect, useRef, useState, type FocusEvent, type KeyboardEvent, type MouseEvent, type RefObject } from 'react';
import { hasCellEditor } from '../../cells';
import { useDatabaseServices } from '../../frame';
import type { DatabaseStore } from '../../store';
import type { TableColumn } from '../columns';
import { clearCellWithUndo, type UndoList } from '../rowEdits';
import type { TableLine } from '../tableLines';

/** A cell by its line id and column. */
export interface CellAt {
  readonly line: string;
  readonly col: number;
}

/** A cell to focus once it is drawn, and whether to open its editor then. */
export interface CellRequest extends CellAt {
  readonly edit: boolean;
}

/** The cell whose editor is open. */
export interface EditingCell extends CellAt {
  readonly rowId: string;
  readonly propertyId: string;
  readonly anchor: HTMLElement;
}

interface Target extends CellAt {
  readonly element: HTMLElement;
}

// What a click on these inside a cell does is theirs, not the cell's.
const OWN_CLICKS = 'a, button, input, textarea, select, label, [role="checkbox"]';

/**
 * The cells' focus and activation: one cell in the tab order, focus moved to cells once they
 * are drawn, activation by click or Enter (toggle, press, or open the editor), Space on
 * checkboxes, Backspace/Delete clearing with Undo, and Mod+Z taking back the table's last change.
 */
export function useCellActions({
  store,
  body,
  columns,
  lineAt,
  undos,
}: {
  store: DatabaseStore;
  body: RefObject<HTMLElement | null>;
  columns: readonly TableColumn[];
  lineAt: (id: string) => TableLine | undefined;
  undos: UndoList;
}) {
  const { toasts } = useDatabaseServices();
  const [focus, setFocus] = useState<CellAt | null>(null);
  const [editing, setEditing] = useState<EditingCell | null>(null);
  // A cell waiting to be drawn before it takes the focus; kept outside state, as drawing it is what ends the wait.
  const waiting = useRef<CellRequest | null>(null);

  const findCell = (at: CellAt): HTMLElement | null => {
    for (const line of body.current?.querySelectorAll<HTMLElement>(':scope > [data-line]') ?? []) {
      if (line.dataset.line === at.line) return line.querySelector<HTMLElement>(`[data-cell="${at.col}"]`);
    }
    return null;
  };

  const cellOf = useCallback((node: EventTarget | null): Target | null => {
    if (!(node instanceof HTMLElement) || node.dataset.cell === undefined) return null;
    const line = node.closest<HTMLElement>('[data-line]')?.dataset.line;
    return line ? { line, col: Number(node.dataset.cell), element: node } : null;
  }, []);

  const openEditor = useCallback(
    (target: Target): boolean => {
      const line = lineAt(target.line);
      const property = columns[target.col]?.property;
      if (line?.kind !== 'row' || !property || !hasCellEditor(property.type)) return false;
      setEditing({ line: target.line, col: target.col, rowId: line.row.id, propertyId: property.id, anchor: target.element });
      return true;
    },
    [columns, lineAt],
  );

  const activate = useCallback(
    (target: Target) => {
      const line = lineAt(target.line);
      const property = columns[target.col]?.property;
      if (line?.kind !== 'row' || !property) return;
      if (property.type === 'checkbox') store.setValue(line.row.id, property.id, line.row.values[property.id] === true ? null : true);
      else if (property.type === 'button') store.pressButton(line.row.id, property.id);
      else openEditor(target);
    },
    [columns, lineAt, openEditor, store],
  );

  // Focuses (and perhaps edits) the waiting cell if it is drawn; the focus event records it as the focused cell.
  const serveWaiting = () => {
    const wanted = waiting.current;
    const element = wanted && findCell(wanted);
    if (!wanted || !element) return;
    waiting.current = null;
    element.focus();
    if (wanted.edit) openEditor({ line: wanted.line, col: wanted.col, element });
  };

  /** Moves the focus to a cell now, or as soon as its line is drawn. */
  const request = (cell: CellRequest) => {
    waiting.current = cell;
    serveWaiting();
  };

  useLayoutEffect(serveWaiting);

  /** Handles the keys a cell acts on itself; true when it did. */
  const handleKey = (event: KeyboardEvent, target: Target, options: { editable: boolean; mod: boolean; openRow: (id: string) => void }): boolean => {
    const line = lineAt(target.line);
    const property = columns[target.col]?.property;
    if (line?.kind !== 'row' || !property) return false;
    const { editable, mod } = options;
    const done = () => {
      event.preventDefault();
      return true;
    };
    if (event.key === 'Enter' && mod && property.type === 'title') {
      options.openRow(line.row.id);
      return done();
    }
    if (!editable) return false;
    if ((event.key === 'Enter' && !mod) || event.key === 'F2') {
      if (event.key === 'F2') openEditor(target);
      else activate(target);
      return done();
    }
    if (event.key === ' ' && property.type === 'checkbox') {
      activate(target);
      return done();
    }
    if ((event.key === 'Backspace' || event.key === 'Delete') && !mod) {
      clearCellWithUndo(store, toasts, line.row, property, undos);
      return done();
    }
    if (mod && !event.shiftKey && event.key.toLowerCase() === 'z') {
      undos.undoLast();
      return done();
    }
    return false;
  };

  const handleClick = (event: MouseEvent, editable: boolean) => {
    const element = (event.target as HTMLElement).closest<HTMLElement>('[data-cell]');
    const target = cellOf(element);
    if (!element || !target || !editable) return;
    const own = (event.target as HTMLElement).closest(OWN_CLICKS);
    if (own && element.contains(own)) return;
    activate(target);
  };

  const handleFocus = (event: FocusEvent) => {
    const target = cellOf(event.target);
    if (target && (focus?.line !== target.line || focus.col !== target.col)) setFocus({ line: target.line, col: target.col });
  };

  const closeEditor = () => {
    setEditing(null);
    if (editing) request({ line: editing.line, col: editing.col, edit: false });
  };

  return { focus, request, editing, cellOf, handleKey, handleClick, handleFocus, closeEditor };
}
