import { RowTitle } from '../../card';
import { writeRowDrag } from '../../table';
import { useDatabaseServices } from '../../frame';
import type { RowRecord } from '../../values';

/** A row listed on a calendar day (or among the undated), dragged with the day it was listed on. */
export function CalendarEntry({ row, source, draggable, showIcons, onOpen }: { row: RowRecord; source: string; draggable: boolean; showIcons: boolean; onOpen: () => void }) {
  const { pageLink } = useDatabaseServices();
  return (
    <div
      className="db-calendar-entry"
      data-row-id={row.id}
      draggable={draggable}
      onDragStart={(event) => writeRowDrag(event.dataTransfer, { rowId: row.id, fromGroup: source }, pageLink(row.id))}
    >
      <RowTitle row={row} showIcons={showIcons} onOpen={onOpen} />
    </div>
  );
}
