import { useCallback } from 'react';
import '../../../assets/db-card.css';
import '../../../assets/db-board.css';
import { GroupLabel } from '../../card';
import { moveDroppedRow, type RowDragPayload } from '../../table';
import { useDatabaseServices, type LayoutProps } from '../../frame';
import { boardLayout, columnOrderAfterDrop, reservesPreview, type BoardColumn as Column, type BoardLane, type RowDropTarget } from '../../layouts';
import { valuesForNewRowIn } from '../../query';
import type { Grouping } from '../../schema';
import { BoardColumn } from './BoardColumn';

/** The board layout: a column per visible group, split into lanes by a sub-grouping, with hidden groups last. */
export function BoardView(props: LayoutProps) {
  const { store, database, view, result, editable, manualOrder, newRow } = props;
  const { toasts } = useDatabaseServices();
  const groupBy = view.groupBy;
  const groupProperty = groupBy ? database.properties.find((p) => p.id === groupBy.propertyId) : undefined;
  const subProperty = view.subGroupBy ? database.properties.find((p) => p.id === view.subGroupBy?.propertyId) : undefined;
  const setGrouping = useCallback(
    (patch: Partial<Grouping>) => {
      if (groupBy) store.updateView(database.id, view.id, { groupBy: { ...groupBy, ...patch } });
    },
    [store, database.id, view.id, groupBy],
  );
  if (!groupBy || !groupProperty || !result.groups) {
    return <p className="db-layout-hint">Choose a property to group the board by in the view settings.</p>;
  }
  const groups = result.groups;
  const board = boardLayout(groups);
  const laned = board.lanes.some((lane) => lane.key !== null);
  const reserve = reservesPreview('board', view, result.rows);
  const dropRow = (payload: RowDragPayload, target: RowDropTarget, reorder = true) =>
    moveDroppedRow(store, toasts, payload, {
      groupProperty: groupProperty.id,
      groupKey: target.groupKey,
      subGroupProperty: subProperty?.id ?? null,
      subGroupKey: target.subGroupKey,
      manual: reorder && manualOrder,
      ...(target.beforeId ? { beforeId: target.beforeId } : {}),
      ...(target.afterId ? { afterId: target.afterId } : {}),
    });
  const newRowIn = (column: Column, lane: BoardLane) => {
    const values = valuesForNewRowIn([
      { property: groupProperty, key: column.group.key },
      ...(subProperty && lane.key !== null ? [{ property: subProperty, key: lane.key }] : []),
    ]);
    newRow({ values });
  };
  const hideGroup = (key: string) => setGrouping({ hidden: [...(groupBy.hidden ?? []).filter((k) => k !== key), key] });
  const dropHeading = (dragged: string, target: string) =>
    setGrouping({ order: columnOrderAfterDrop(groups.map((g) => g.key), dragged, target) });
  return (
    <div className="db-board" role="region" aria-label="Board">
      {board.lanes.map((lane, laneIndex) => (
        <div key={lane.key ?? ''} className="db-board-lane">
          {laned && (
            <h3 className="db-board-lane-heading">
              <GroupLabel label={lane.label} color={lane.color} />
            </h3>
          )}
          <div className="db-board-columns">
            {lane.columns.map((column) => (
              <BoardColumn
                key={column.group.key}
                layout={props}
                column={column}
                lane={lane}
                laned={laned}
                groups={groups}
                reserve={reserve}
                dropRow={dropRow}
                newRowIn={newRowIn}
                hideGroup={hideGroup}
                dropHeading={dropHeading}
              />
            ))}
            {laneIndex === 0 && board.hidden.length > 0 && (
              <section className="db-board-column is-hidden-groups" aria-label="Hidden groups">
                <header className="db-board-heading">
                  <span className="db-group-label">Hidden groups</span>
                </header>
                {board.hidden.map((group) => (
                  <button
                    key={group.key}
                    type="button"
                    className="db-hidden-group"
                    aria-label={`Show ${group.label}`}
                    disabled={!editable}
                    onClick={() => setGrouping({ hidden: (groupBy.hidden ?? []).filter((k) => k !== group.key) })}
                  >
                    <GroupLabel label={group.label} color={group.color} />
                    <span className="db-count">{group.rows.length}</span>
                  </button>
                ))}
              </section>
            )}
          </div>
        </div>
      ))}
    </div>
  );
}
