import type { ReactNode } from 'react';
import type { FormulaComputer } from '../../formulas';
import { useDatabaseServices } from '../../frame';
import { cardPreview } from '../../layouts';
import type { DatabaseRecord, ViewRecord } from '../../schema';
import type { RowRecord } from '../../values';
import { writeRowDrag, type RowDragPayload } from '../../table';
import { ActionsButton } from './ActionsButton';
import { CardPreviewArea } from './CardPreviewArea';
import { RowTitle } from './RowTitle';
import { ShownValues } from './ShownValues';
import { useRowDrop } from './useRowDrop';

/** What a card needs besides its row: the view it is drawn in and what happens to it. */
export interface CardProps {
  readonly database: DatabaseRecord;
  readonly view: ViewRecord;
  readonly row: RowRecord;
  readonly computer: FormulaComputer;
  readonly editable: boolean;
  /** Whether a card without a preview keeps an empty preview area. */
  readonly reserve: boolean;
  /** The group and sub-group the card is in, carried when it is dragged. */
  readonly groupKey?: string | undefined;
  readonly subGroupKey?: string | undefined;
  onOpen(): void;
  /** A row dropped on this card, on the side the pointer was. */
  onDropRow(payload: RowDragPayload, side: 'before' | 'after'): void;
  /** The actions menu, given its closer. */
  menu(close: () => void): ReactNode;
}

/** A row as a card of a board or gallery: preview, title, shown values, drag and drop, actions. */
export function Card({ database, view, row, computer, editable, reserve, groupKey, subGroupKey, onOpen, onDropRow, menu }: CardProps) {
  const { pageLink } = useDatabaseServices();
  const { dropClass, handlers } = useRowDrop(editable, onDropRow);
  const preview = cardPreview(view, row);
  return (
    <div
      className={`db-card size-${view.cardSize}${dropClass}`}
      data-row-id={row.id}
      draggable={editable}
      onDragStart={(event) => {
        const payload: RowDragPayload = { rowId: row.id, ...(groupKey === undefined ? {} : { fromGroup: groupKey }), ...(subGroupKey === undefined ? {} : { fromSubGroup: subGroupKey }) };
        writeRowDrag(event.dataTransfer, payload, pageLink(row.id));
      }}
      onClick={(event) => {
        // A press on the card's own surface opens it too; its controls keep their clicks.
        if (!(event.target as Element).closest('button, a, input, select, textarea, [role="button"], [role="menu"], [role="dialog"]')) onOpen();
      }}
      {...handlers}
    >
      {(preview || reserve) && <CardPreviewArea preview={preview} />}
      <div className="db-card-body">
        <RowTitle row={row} showIcons={view.showIcons !== false} onOpen={onOpen} />
        <ShownValues database={database} view={view} row={row} computer={computer} editable={editable} className="db-card-values" />
      </div>
      {editable && <ActionsButton title={row.title} menu={menu} />}
    </div>
  );
}
