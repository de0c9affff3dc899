import { RowMenu, ActionsButton, RowTitle, ShownValues, useRowDrop } from '../../card';
import { writeRowDrag, type RowDragPayload } from '../../table';
import { useDatabaseServices, type LayoutProps } from '../../frame';
import type { RowRecord } from '../../values';

/** One line of a list: the row's title, its shown values inline, drag and drop, and its actions. */
export function ListLine({ layout, row, groupKey, onDropRow }: { layout: LayoutProps; row: RowRecord; groupKey: string | undefined; onDropRow: (payload: RowDragPayload, side: 'before' | 'after') => void }) {
  const { database, view, computer, editable, openRow } = layout;
  const { pageLink } = useDatabaseServices();
  const { dropClass, handlers } = useRowDrop(editable, onDropRow);
  return (
    <div
      className={`db-list-line${dropClass}`}
      data-row-id={row.id}
      draggable={editable}
      onDragStart={(event) => writeRowDrag(event.dataTransfer, { rowId: row.id, ...(groupKey === undefined ? {} : { fromGroup: groupKey }) }, pageLink(row.id))}
      {...handlers}
    >
      <RowTitle row={row} showIcons={view.showIcons !== false} onOpen={() => openRow(row.id)} />
      <ShownValues database={database} view={view} row={row} computer={computer} editable={editable} className="db-list-values" />
      {editable && <ActionsButton title={row.title} menu={(close) => <RowMenu row={row} onOpen={() => openRow(row.id)} onClose={close} />} />}
    </div>
  );
}
