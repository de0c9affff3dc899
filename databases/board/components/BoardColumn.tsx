import { useState, type DragEvent } from 'react';
import { MoreHorizontal, Plus } from 'lucide-react';
import { IconButton, Menu, MenuItem } from '../../../core/ui';
import { Card, GroupLabel, WindowedList } from '../../card';
import { isRowDrag, readRowDrag, type RowDragPayload } from '../../table';
import type { LayoutProps } from '../../frame';
import { cardDropTarget, columnDropTarget, moveToGroups, type BoardColumn as Column, type BoardLane, type RowDropTarget } from '../../layouts';
import type { Group } from '../../query';
import { GROUP_DRAG_TYPE, isGroupDrag } from '../groupDrag';
import { CardActionsMenu } from './CardActionsMenu';

/** What a column is drawn with besides its own cards. */
export interface ColumnProps {
  readonly layout: LayoutProps;
  readonly column: Column;
  readonly lane: BoardLane;
  /** The board has lanes: column headings are not dragged, groups not hidden from here. */
  readonly laned: boolean;
  /** Every group, for the card menu's "Move to". */
  readonly groups: readonly Group[];
  readonly reserve: boolean;
  /** Moves a row into a place of the board; without `reorder` it only changes group. */
  readonly dropRow: (payload: RowDragPayload, target: RowDropTarget, reorder?: boolean) => void;
  readonly newRowIn: (column: Column, lane: BoardLane) => void;
  readonly hideGroup: (key: string) => void;
  readonly dropHeading: (dragged: string, target: string) => void;
}

/** One column of a board lane: its heading, its cards (only those near the screen drawn), and "New page". */
export function BoardColumn({ layout, column, lane, laned, groups, reserve, dropRow, newRowIn, hideGroup, dropHeading }: ColumnProps) {
  const { database, view, computer, editable, openRow } = layout;
  const { group, rows } = column;
  const [menu, setMenu] = useState(false);
  const [over, setOver] = useState(false);
  const laneKey = lane.key ?? undefined;
  const draggable = editable && !laned;
  const accepts = (event: DragEvent) => editable && (isRowDrag(event.dataTransfer) || (draggable && isGroupDrag(event.dataTransfer)));
  return (
    <section
      className={over ? 'db-board-column is-over' : 'db-board-column'}
      aria-label={group.label}
      data-group-key={group.key}
      onDragOver={(event) => {
        if (!accepts(event)) return;
        event.preventDefault();
        event.dataTransfer.dropEffect = 'move';
        setOver(true);
      }}
      onDragLeave={(event) => {
        if (!event.currentTarget.contains(event.relatedTarget as Node | null)) setOver(false);
      }}
      onDrop={(event) => {
        setOver(false);
        if (!editable) return;
        event.preventDefault();
        const heading = event.dataTransfer.getData(GROUP_DRAG_TYPE);
        if (heading) {
          if (draggable) dropHeading(heading, group.key);
          return;
        }
        const payload = readRowDrag(event.dataTransfer);
        if (payload) dropRow(payload, columnDropTarget(column, lane));
      }}
    >
      <header
        className="db-board-heading"
        draggable={draggable}
        onDragStart={(event) => {
          event.dataTransfer.setData(GROUP_DRAG_TYPE, group.key);
          event.dataTransfer.effectAllowed = 'move';
        }}
      >
        <GroupLabel label={group.label} color={group.color} />
        <span className="db-count">{rows.length}</span>
        {editable && (
          <span className="db-board-heading-tools">
            {!laned && (
              <span className="db-actions">
                <IconButton label={`Options for ${group.label}`} hasPopup="menu" expanded={menu} onClick={() => setMenu((m) => !m)}>
                  <MoreHorizontal size={16} />
                </IconButton>
                {menu && (
                  <Menu label={`${group.label} group`} onClose={() => setMenu(false)}>
                    <MenuItem
                      onClick={() => {
                        setMenu(false);
                        hideGroup(group.key);
                      }}
                    >
                      Hide group
                    </MenuItem>
                  </Menu>
                )}
              </span>
            )}
            <IconButton label={`New page in ${group.label}`} onClick={() => newRowIn(column, lane)}>
              <Plus size={16} />
            </IconButton>
          </span>
        )}
      </header>
      <WindowedList items={rows} keyOf={(row) => row.id} estimate={reserve ? 200 : 80} className="db-board-cards">
        {(row) => (
          <Card
            database={database}
            view={view}
            row={row}
            computer={computer}
            editable={editable}
            reserve={reserve}
            groupKey={group.key}
            subGroupKey={laneKey}
            onOpen={() => openRow(row.id)}
            onDropRow={(payload, side) => dropRow(payload, cardDropTarget(column, lane, row.id, side === 'before'))}
            menu={(close) => (
              <CardActionsMenu
                rowId={row.id}
                targets={moveToGroups(groups, group.key)}
                onOpen={() => openRow(row.id)}
                onMove={(to) => dropRow({ rowId: row.id, fromGroup: group.key }, { groupKey: to.key, subGroupKey: null }, false)}
                onClose={close}
              />
            )}
          />
        )}
      </WindowedList>
      {editable && (
        <button type="button" className="db-new-row" onClick={() => newRowIn(column, lane)}>
          <Plus size={14} aria-hidden /> New page
        </button>
      )}
    </section>
  );
}
