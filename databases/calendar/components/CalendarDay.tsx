import { useState } from 'react';
import { Plus } from 'lucide-react';
import { IconButton, Popover } from '../../../core/ui';
import { isRowDrag, readRowDrag, type RowDragPayload } from '../../table';
import { dayEntries, dayNumber } from '../../layouts';
import { formatDatePattern, toStoredDate, type RowRecord } from '../../values';
import { CalendarEntry } from './CalendarEntry';

/** What a day cell draws and does. */
export interface DayProps {
  readonly day: number;
  readonly rows: readonly RowRecord[];
  readonly inMonth: boolean;
  readonly today: boolean;
  /** Rows can be given dates here: new pages on the day, drops. */
  readonly dating: boolean;
  readonly showIcons: boolean;
  openRow(id: string): void;
  newRowOn(day: number): void;
  dropOn(payload: RowDragPayload, day: number): void;
}

/** One day of the month grid: its number, today's mark, up to three entries and "<n> more". */
export function CalendarDay({ day, rows, inMonth, today, dating, showIcons, openRow, newRowOn, dropOn }: DayProps) {
  const [over, setOver] = useState(false);
  const [more, setMore] = useState(false);
  const { shown, more: moreText } = dayEntries(rows);
  const source = toStoredDate(day);
  const entry = (row: RowRecord) => <CalendarEntry key={row.id} row={row} source={source} draggable={dating} showIcons={showIcons} onOpen={() => openRow(row.id)} />;
  const classes = ['db-calendar-day', inMonth ? '' : 'is-outside', today ? 'is-today' : '', over ? 'is-over' : ''].filter(Boolean).join(' ');
  return (
    <div
      className={classes}
      role="gridcell"
      data-day={source}
      onDragOver={(event) => {
        if (!dating || !isRowDrag(event.dataTransfer)) return;
        event.preventDefault();
        event.dataTransfer.dropEffect = 'move';
        setOver(true);
      }}
      onDragLeave={(event) => {
        if (!event.currentTarget.contains(event.relatedTarget as Node | null)) setOver(false);
      }}
      onDrop={(event) => {
        setOver(false);
        const payload = dating ? readRowDrag(event.dataTransfer) : null;
        if (!payload) return;
        event.preventDefault();
        dropOn(payload, day);
      }}
    >
      <div className="db-calendar-day-head">
        <span className="db-calendar-number">
          {dayNumber(day)}
          {today && <span className="visually-hidden"> (today)</span>}
        </span>
        {dating && (
          <span className="db-calendar-add">
            <IconButton label={`New page on ${formatDatePattern(day, 'MMMM D')}`} onClick={() => newRowOn(day)}>
              <Plus size={14} />
            </IconButton>
          </span>
        )}
      </div>
      {shown.map(entry)}
      {moreText && (
        <span className="db-calendar-more-anchor">
          <button type="button" className="db-calendar-more" aria-haspopup="dialog" aria-expanded={more} onClick={() => setMore((m) => !m)}>
            {moreText}
          </button>
          {more && (
            <Popover label="More pages" className="db-calendar-popover" onClose={() => setMore(false)}>
              {rows.map(entry)}
            </Popover>
          )}
        </span>
      )}
    </div>
  );
}
