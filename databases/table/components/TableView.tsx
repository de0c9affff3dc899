import { useCallback, useLayoutEffect, useMemo, useRef, useState, type DragEvent, type KeyboardEvent, type MouseEvent } from 'react';
import { Plus } from 'lucide-react';
import { APPLE } from '../../../core/settings';
import { CellEditor } from '../../cells';
import { useDatabaseServices, type LayoutProps } from '../../frame';
import { PropertyMenu, TypePicker } from '../../properties';
import { valuesForNewRowIn } from '../../query';
import { HANDLE_WIDTH, reorderVisible, tableColumns, TRAILING_WIDTH } from '../columns';
import { moveCell, type CellPosition } from '../cellMoves';
import { moveDroppedRow } from '../moveDroppedRow';
import { isRowDrag, readRowDrag, writeRowDrag } from '../rowDrag';
import { deleteRowsWithUndo, UndoList } from '../rowEdits';
import { FIRST_ROWS, lineId, MORE_ROWS, tableLines, type HeadingLine, type RowLine, type TableLine } from '../tableLines';
import { GroupHeading } from './GroupHeading';
import { TableFooter } from './TableFooter';
import { TableHeader, type HeaderActions } from './TableHeader';
import { TableRow, type RowActions } from './TableRow';
import { useCellActions } from './useCellActions';
import { useVirtualLines } from './useVirtualLines';
import '../../../assets/db-table.css';

/** The height of a row line without wrapping; the style sheet draws it exactly so. */
const ROW_HEIGHT = 34;
/** The height of a group heading line. */
const HEADING_HEIGHT = 40;

const NOTHING: ReadonlySet<string> = new Set();

// The first place in an ascending list whose value is at least the given one.
function sortedIndex(list: readonly number[], value: number): number {
  let low = 0;
  let high = list.length;
  while (low < high) {
    const mid = (low + high) >> 1;
    if ((list[mid] as number) < value) low = mid + 1;
    else high = mid;
  }
  return low;
}

/** The table layout of a view: a virtualised grid of rows with a calculation footer. */
export function TableView(props: LayoutProps) {
  const { store, database, view, result, computer, editable, manualOrder, titleToEdit, onTitleEditStarted } = props;
  const { toasts, pageLink } = useDatabaseServices();
  const [limit, setLimit] = useState(FIRST_ROWS);
  const [collapsed, setCollapsed] = useState<ReadonlySet<string>>(NOTHING);
  const [selected, setSelected] = useState<ReadonlySet<string>>(NOTHING);
  const [live, setLive] = useState<{ propertyId: string; width: number } | null>(null);
  const [actionsFor, setActionsFor] = useState<string | null>(null);
  const [drop, setDrop] = useState<{ line: string; side: 'before' | 'after' } | null>(null);
  const [propertyMenu, setPropertyMenu] = useState<{ propertyId: string; anchor: HTMLElement } | null>(null);
  const [menuToOpen, setMenuToOpen] = useState<string | null>(null);
  const [typePicker, setTypePicker] = useState<HTMLElement | null>(null);
  const [undos] = useState(() => new UndoList());
  const table = useRef<HTMLDivElement>(null);
  const body = useRef<HTMLDivElement>(null);
  // Stable handlers read the props of the last commit, so memoised lines need not redraw for new handlers.
  const latest = useRef(props);
  useLayoutEffect(() => {
    latest.current = props;
  });

  const stored = useMemo(() => tableColumns(database, view), [database, view]);
  const columns = useMemo(
    () => (live ? stored.map((c) => (c.property.id === live.propertyId ? { ...c, width: live.width } : c)) : stored),
    [stored, live],
  );
  const width = HANDLE_WIDTH + TRAILING_WIDTH + columns.reduce((sum, c) => sum + c.width, 0);
  const { lines, more } = useMemo(() => tableLines(result, collapsed, limit), [result, collapsed, limit]);
  // Line ids for every line only where wrapped lines are measured; a fixed-height table never needs them all.
  const measuredIds = useMemo(() => (view.wrap ? lines.map(lineId) : null), [lines, view.wrap]);
  const idAt = (index: number) => lineId(lines[index] as TableLine);
  // The line index of each row line, in order: what the arrow keys walk through.
  const rowLines = useMemo(() => {
    const list: number[] = [];
    for (let i = 0; i < lines.length; i++) if (lines[i]?.kind === 'row') list.push(i);
    return list;
  }, [lines]);
  // Built on the first lookup (a key, a drop, a focused cell), not for every long table drawn.
  const lineIndex = useMemo(() => {
    let index: Map<string, number> | null = null;
    return { get: (id: string) => (index ??= new Map(lines.map((line, i) => [lineId(line), i]))).get(id) };
  }, [lines]);
  // A row line's place among the row lines (what the arrow keys count), by line id.
  const rowOf = useCallback(
    (id: string): number | undefined => {
      const at = lineIndex.get(id);
      if (at === undefined) return undefined;
      const row = sortedIndex(rowLines, at);
      return rowLines[row] === at ? row : undefined;
    },
    [lineIndex, rowLines],
  );
  const estimate = useCallback((i: number) => (lines[i]?.kind === 'heading' ? HEADING_HEIGHT : ROW_HEIGHT), [lines]);
  const { range, scrollToLine } = useVirtualLines(body, lines.length, estimate, measuredIds);
  const shownSelection = useMemo(() => (selected.size === 0 ? NOTHING : new Set(result.rows.filter((r) => selected.has(r.id)).map((r) => r.id))), [result.rows, selected]);

  const lineAt = useCallback((id: string) => lines[lineIndex.get(id) ?? -1], [lines, lineIndex]);
  const cells = useCellActions({ store, body, columns, lineAt, undos });
  const { focus } = cells;
  // The one cell in the tab order: the focused one, else the first; when that line is not drawn,
  // the same column of the first drawn row, so Tab still reaches the grid.
  const wanted = focus && rowOf(focus.line) !== undefined ? focus : rowLines.length ? { line: idAt(rowLines[0] as number), col: 0 } : null;
  const wantedAt = wanted === focus && wanted ? (lineIndex.get(wanted.line) ?? -1) : (rowLines[0] ?? -1);
  let firstDrawn: number | undefined;
  for (let i = range.start; i < range.end && firstDrawn === undefined; i++) if (lines[i]?.kind === 'row') firstDrawn = i;
  const focusLine =
    wanted && (wantedAt < range.start || wantedAt >= range.end) && firstDrawn !== undefined ? { line: idAt(firstDrawn), col: wanted.col } : wanted;

  const goTo = (at: CellPosition, edit = false) => {
    const index = rowLines[at.row];
    if (index === undefined) return;
    scrollToLine(index);
    cells.request({ line: idAt(index), col: at.col, edit });
  };

  // A row just added from this table is drawn even past the rows loaded so far.
  const [seenTitle, setSeenTitle] = useState<string | null>(null);
  if (titleToEdit !== seenTitle) {
    setSeenTitle(titleToEdit);
    const index = titleToEdit && !result.groups ? result.rows.findIndex((r) => r.id === titleToEdit) : -1;
    if (index >= limit) setLimit(index + 1);
  }

  // ...and gets its title edited once its line is drawn.
  const titleLine = titleToEdit ? lines.findIndex((l) => l.kind === 'row' && l.row.id === titleToEdit) : -1;
  useLayoutEffect(() => {
    if (titleLine < 0) return;
    onTitleEditStarted();
    goTo({ row: rowOf(idAt(titleLine)) ?? 0, col: 0 }, true);
  });

  const openAddedMenu = (propertyId: string, anchor: HTMLElement) => {
    setMenuToOpen(null);
    setPropertyMenu({ propertyId, anchor });
  };

  // The property menu of a column just added opens on its header once that is drawn.
  useLayoutEffect(() => {
    if (!menuToOpen) return;
    const header = [...(table.current?.querySelectorAll<HTMLElement>('[data-col-id]') ?? [])].find((h) => h.dataset.colId === menuToOpen);
    if (header) openAddedMenu(menuToOpen, header);
  });

  const deleteRows = useCallback(
    (rowIds: readonly string[]) => deleteRowsWithUndo(latest.current.store, toasts, rowIds, undos),
    [toasts, undos],
  );

  const rowActions: RowActions = useMemo(
    () => ({
      toggleSelected: (rowId) =>
        setSelected((current) => {
          const next = new Set(current);
          if (!next.delete(rowId)) next.add(rowId);
          return next;
        }),
      openRow: (rowId) => latest.current.openRow(rowId),
      toggleActions: setActionsFor,
      deleteRow: (rowId) => deleteRows([rowId]),
      startDrag: (line, event) => {
        writeRowDrag(
          event.dataTransfer,
          { rowId: line.row.id, fromGroup: line.groupKey ?? undefined, fromSubGroup: line.subGroupKey ?? undefined },
          pageLink(line.row.id),
        );
        const element = event.currentTarget.closest<HTMLElement>('[data-line]');
        if (element) event.dataTransfer.setDragImage(element, 24, element.offsetHeight / 2);
      },
      endDrag: () => setDrop(null),
    }),
    [deleteRows, pageLink],
  );

  const headerActions: HeaderActions = useMemo(
    () => ({
      openMenu: (propertyId, anchor) => setPropertyMenu({ propertyId, anchor }),
      resize: (propertyId, w) => {
        const { store: s, database: db, view: v } = latest.current;
        s.updateView(db.id, v.id, { widths: { ...v.widths, [propertyId]: w } });
      },
      reorder: (dragged, target) => {
        const { store: s, database: db, view: v } = latest.current;
        const title = db.properties.find((p) => p.type === 'title')?.id ?? 'title';
        const visible = reorderVisible(v.visible, dragged, target, title);
        if (visible) s.updateView(db.id, v.id, { visible });
      },
      addColumn: setTypePicker,
    }),
    [],
  );

  const onToggleGroup = useCallback(
    (key: string) =>
      setCollapsed((current) => {
        const next = new Set(current);
        if (!next.delete(key)) next.add(key);
        return next;
      }),
    [],
  );

  const onNewInGroup = useCallback((line: HeadingLine) => {
    const { database: db, view: v, newRow } = latest.current;
    const property = (id: string | undefined) => db.properties.find((p) => p.id === id);
    const levels = [{ property: property(v.groupBy?.propertyId), key: line.groupKey }];
    if (line.subGroupKey !== null) levels.push({ property: property(v.subGroupBy?.propertyId), key: line.subGroupKey });
    newRow({ values: valuesForNewRowIn(levels.flatMap((l) => (l.property ? [{ property: l.property, key: l.key }] : []))) });
  }, []);

  const onChooseCalculation = useCallback((propertyId: string, calculation: string) => {
    const { store: s, database: db, view: v } = latest.current;
    const calcs = { ...v.calcs, [propertyId]: calculation };
    if (calculation === 'none') delete calcs[propertyId];
    s.updateView(db.id, v.id, { calcs });
  }, []);

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const target = cells.cellOf(event.target);
    if (!target) return;
    const mod = APPLE ? event.metaKey : event.ctrlKey;
    const row = rowOf(target.line);
    if (row === undefined) return;
    // The handle's box and button stay out of the tab order; their keys work from any cell of the line.
    const line = lineAt(target.line);
    if (line?.kind === 'row' && event.key === ' ' && event.shiftKey) {
      event.preventDefault();
      rowActions.toggleSelected(line.row.id);
      return;
    }
    if (line?.kind === 'row' && editable && (event.key === 'ContextMenu' || (event.shiftKey && event.key === 'F10'))) {
      event.preventDefault();
      setActionsFor(target.line);
      return;
    }
    if (cells.handleKey(event, target, { editable, mod, openRow: latest.current.openRow })) return;
    const next = moveCell({ row, col: target.col }, { key: event.key, shift: event.shiftKey, mod }, rowLines.length, columns.length);
    if (!next || event.altKey || (mod && event.key !== 'Home' && event.key !== 'End')) return;
    event.preventDefault();
    goTo(next);
  };

  const onDragOver = (event: DragEvent<HTMLDivElement>) => {
    if (!editable || !isRowDrag(event.dataTransfer)) return;
    const element = (event.target as HTMLElement).closest<HTMLElement>('[data-line]');
    const id = element?.dataset.line;
    if (!element || !id?.startsWith('r:')) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'move';
    const box = element.getBoundingClientRect();
    const side = event.clientY < box.top + box.height / 2 ? 'before' : 'after';
    if (drop?.line !== id || drop.side !== side) setDrop({ line: id, side });
  };

  const onDrop = (event: DragEvent<HTMLDivElement>) => {
    const payload = readRowDrag(event.dataTransfer);
    const target = drop && lineAt(drop.line);
    setDrop(null);
    if (!payload || !target || target.kind !== 'row') return;
    event.preventDefault();
    const hasSubGroups = Boolean(result.groups?.some((g) => g.subgroups));
    moveDroppedRow(store, toasts, payload, {
      groupProperty: view.groupBy?.propertyId ?? null,
      groupKey: target.groupKey,
      subGroupProperty: hasSubGroups ? (view.subGroupBy?.propertyId ?? null) : null,
      subGroupKey: target.subGroupKey,
      manual: manualOrder,
      [drop.side === 'before' ? 'beforeId' : 'afterId']: target.row.id,
    });
  };

  const menuProperty = propertyMenu && database.properties.find((p) => p.id === propertyMenu.propertyId);
  const editing = cells.editing;
  const editRow = editing && store.row(editing.rowId);
  const editProperty = editing && database.properties.find((p) => p.id === editing.propertyId);
  const classes = ['db-table'];
  if (view.freezeFirst) classes.push('is-frozen');
  if (view.wrap) classes.push('is-wrap');

  return (
    <div className={classes.join(' ')} ref={table}>
      {shownSelection.size > 0 && (
        <div className="db-selection-bar" role="toolbar" aria-label="Selected pages">
          <span className="db-selection-count">{shownSelection.size} selected</span>
          {editable && (
            <button
              type="button"
              className="db-selection-delete"
              onClick={() => {
                deleteRows([...shownSelection]);
                setSelected(NOTHING);
              }}
            >
              Delete
            </button>
          )}
          <button type="button" onClick={() => setSelected(NOTHING)}>
            Clear
          </button>
        </div>
      )}
      <div className="db-table-scroll">
        <div className="db-table-grid" role="grid" aria-rowcount={lines.length + 2} aria-colcount={columns.length} style={{ width }}>
          <TableHeader columns={columns} editable={editable} actions={headerActions} onLiveWidth={setLive} />
          <div
            className="db-table-body"
            role="rowgroup"
            ref={body}
            onKeyDown={onKeyDown}
            onClick={(event: MouseEvent<HTMLDivElement>) => cells.handleClick(event, editable)}
            onFocus={cells.handleFocus}
            onDragOver={onDragOver}
            onDragLeave={(event) => {
              if (!body.current?.contains(event.relatedTarget as Node | null)) setDrop(null);
            }}
            onDrop={onDrop}
          >
            <div className="db-table-spacer" role="presentation" style={{ height: range.before }} />
            {lines.slice(range.start, range.end).map((line, i) => {
              const index = range.start + i;
              const id = lineId(line);
              return line.kind === 'heading' ? (
                <GroupHeading key={id} line={line} rowIndex={index + 2} editable={editable} onToggle={onToggleGroup} onNewRow={onNewInGroup} />
              ) : (
                <TableRow
                  key={id}
                  line={line as RowLine}
                  rowIndex={index + 2}
                  columns={columns}
                  database={database}
                  computer={computer}
                  editable={editable}
                  showIcons={view.showIcons !== false}
                  selected={shownSelection.has(line.row.id)}
                  focusCol={focusLine?.line === id ? focusLine.col : null}
                  drop={drop?.line === id ? drop.side : null}
                  actionsOpen={actionsFor === id}
                  actions={rowActions}
                />
              );
            })}
            <div className="db-table-spacer" role="presentation" style={{ height: range.after }} />
          </div>
          <TableFooter
            database={database}
            view={view}
            columns={columns}
            rows={result.rows}
            computer={computer}
            editable={editable}
            onChoose={onChooseCalculation}
          />
        </div>
      </div>
      {more > 0 && (
        <button type="button" className="db-load-more" onClick={() => setLimit((n) => n + MORE_ROWS)}>
          Load more ({more} more)
        </button>
      )}
      {editable && (
        <button type="button" className="db-table-new" onClick={() => props.newRow({})}>
          <Plus size={14} aria-hidden />
          New page
        </button>
      )}
      {editing && editRow && editProperty && (
        <CellEditor database={database} row={editRow} property={editProperty} anchor={editing.anchor} onClose={cells.closeEditor} />
      )}
      {propertyMenu && menuProperty && (
        <PropertyMenu
          database={database}
          property={menuProperty}
          view={view}
          anchor={propertyMenu.anchor}
          onClose={() => setPropertyMenu(null)}
          onFilter={props.onFilter}
        />
      )}
      {typePicker && (
        <TypePicker
          current={null}
          anchor={typePicker}
          onClose={() => setTypePicker(null)}
          onPick={(type) => {
            setTypePicker(null);
            const property = store.addProperty(database.id, { type, viewId: view.id });
            setMenuToOpen(property.id);
          }}
        />
      )}
    </div>
  );
}

