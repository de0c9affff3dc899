import { memo, useState, type DragEvent } from 'react';
import { ArrowUpRight, GripVertical } from 'lucide-react';
import { CellValue, CheckboxCell } from '../../cells';
import type { FormulaComputer } from '../../formulas';
import type { DatabaseRecord } from '../../schema';
import type { TableColumn } from '../columns';
import { lineId, type RowLine } from '../tableLines';
import { RowActionsMenu } from './RowActionsMenu';

/** What a row line tells the table; one stable object for every line, so lines redraw only when theirs changes. */
export interface RowActions {
  toggleSelected(rowId: string): void;
  openRow(rowId: string): void;
  toggleActions(lineKey: string | null): void;
  deleteRow(rowId: string): void;
  startDrag(line: RowLine, event: DragEvent<HTMLElement>): void;
  endDrag(): void;
}

/** One line of the table: the handle cell, the title cell and a cell per shown property. */
export const TableRow = memo(function TableRow({
  line,
  rowIndex,
  columns,
  database,
  computer,
  editable,
  showIcons,
  selected,
  focusCol,
  drop,
  actionsOpen,
  actions,
}: {
  line: RowLine;
  /** The line's row number in the grid (the header is 1). */
  rowIndex: number;
  columns: readonly TableColumn[];
  database: DatabaseRecord;
  computer: FormulaComputer;
  editable: boolean;
  showIcons: boolean;
  selected: boolean;
  /** The column of the one cell in the tab order, when it is on this line. */
  focusCol: number | null;
  drop: 'before' | 'after' | null;
  actionsOpen: boolean;
  actions: RowActions;
}) {
  const { row } = line;
  const name = row.title || 'Untitled';
  // The handle and Open buttons only show on a hovered or focused line, so their icons are drawn
  // from then on: a long table's first draw makes no icons for lines nobody points at.
  const [hot, setHot] = useState(false);
  const warm = hot ? undefined : () => setHot(true);
  const classes = ['db-table-row'];
  if (selected) classes.push('is-selected');
  if (drop) classes.push(`drop-${drop}`);
  return (
    <div className={classes.join(' ')} role="row" aria-rowindex={rowIndex} aria-selected={selected} data-line={lineId(line)} onPointerEnter={warm} onFocus={warm}>
      <div className="db-table-handle" role="presentation">
        <input
          type="checkbox"
          aria-label={`Select ${name}`}
          tabIndex={-1}
          checked={selected}
          onChange={() => actions.toggleSelected(row.id)}
        />
        {editable && (
          <span className="menu-anchor">
            <button
              type="button"
              className="db-row-grip"
              aria-label={`Actions for ${name}`}
              aria-haspopup="menu"
              aria-expanded={actionsOpen}
              tabIndex={-1}
              draggable
              onDragStart={(event) => actions.startDrag(line, event)}
              onDragEnd={actions.endDrag}
              onClick={() => actions.toggleActions(actionsOpen ? null : lineId(line))}
            >
              {hot && <GripVertical size={14} aria-hidden />}
            </button>
            {actionsOpen && (
              <RowActionsMenu
                row={row}
                onOpen={() => actions.openRow(row.id)}
                onDelete={() => actions.deleteRow(row.id)}
                onClose={() => actions.toggleActions(null)}
              />
            )}
          </span>
        )}
      </div>
      {columns.map(({ property, width }, col) => {
        const isTitle = property.type === 'title';
        return (
          <div
            key={property.id}
            className={isTitle ? 'db-table-cell is-title' : `db-table-cell type-${property.type}`}
            role="gridcell"
            aria-colindex={col + 1}
            data-cell={`${col}`}
            tabIndex={focusCol === col ? 0 : -1}
            style={{ width }}
          >
            {isTitle ? (
              <>
                {showIcons && row.icon && (
                  <span className="db-row-icon" aria-hidden>
                    {row.icon}
                  </span>
                )}
                <span className="db-title-text">
                  <CellValue database={database} row={row} property={property} computer={computer} />
                </span>
                <button type="button" className="db-row-open" aria-label={`Open ${name}`} tabIndex={-1} onClick={() => actions.openRow(row.id)}>
                  {hot && <ArrowUpRight size={13} aria-hidden />}
                  Open
                </button>
              </>
            ) : property.type === 'checkbox' ? (
              <CheckboxCell row={row} property={property} disabled={!editable} />
            ) : (
              <CellValue database={database} row={row} property={property} computer={computer} />
            )}
          </div>
        );
      })}
      <div className="db-table-trailing" role="presentation" />
    </div>
  );
});
