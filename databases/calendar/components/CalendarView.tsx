import { useState } from 'react';
import { ChevronLeft, ChevronRight } from 'lucide-react';
import '../../../assets/db-card.css';
import '../../../assets/db-calendar.css';
import { IconButton, Popover } from '../../../core/ui';
import type { RowDragPayload } from '../../table';
import { useDatabaseServices, type LayoutProps } from '../../frame';
import { calendarDrop, calendarRows, monthGrid, monthHeading, rowSpan, shiftMonth, storedDate, viewDateProperty, weekdayHeadings } from '../../layouts';
import { parseStoredDate, startOfDay, toStoredDate } from '../../values';
import { CalendarDay } from './CalendarDay';
import { CalendarEntry } from './CalendarEntry';

/** The calendar layout: a month of days listing the rows dated on them, and the rows without a date. */
export function CalendarView({ store, database, view, result, editable, openRow, newRow }: LayoutProps) {
  const { locale, weekStart } = useDatabaseServices();
  const today = startOfDay(store.now());
  const [month, setMonth] = useState(() => ({ year: new Date(today).getFullYear(), month: new Date(today).getMonth() }));
  const [undatedOpen, setUndatedOpen] = useState(false);
  const property = viewDateProperty(database, view);
  if (!property) return <p className="db-layout-hint">Choose a date property for this calendar in the view settings.</p>;
  const dating = editable && property.type === 'date';
  const showIcons = view.showIcons !== false;
  const grid = monthGrid(month.year, month.month, weekStart(), view.showWeekends);
  const { byDay, undated } = calendarRows(grid, result.rows, (row) => rowSpan(row, property));
  const step = (n: number) => setMonth(shiftMonth(month.year, month.month, n));
  const dropOn = (payload: RowDragPayload, day: number) => {
    const row = store.row(payload.rowId);
    if (!row) return;
    const from = payload.fromGroup === undefined || payload.fromGroup === 'undated' ? 'undated' : parseStoredDate(payload.fromGroup);
    if (from === undefined) return;
    const next = calendarDrop(storedDate(row, property), from, day);
    if (next) store.setValue(row.id, property.id, next);
  };
  const newRowOn = (day: number) => newRow({ values: { [property.id]: { start: toStoredDate(day) } } });
  return (
    <div className="db-calendar">
      <div className="db-calendar-bar">
        <h3 className="db-calendar-title">{monthHeading(grid, locale())}</h3>
        {undated.length > 0 && (
          <span className="db-calendar-undated-anchor">
            <button type="button" className="db-calendar-undated" aria-haspopup="dialog" aria-expanded={undatedOpen} onClick={() => setUndatedOpen((o) => !o)}>
              No date ({undated.length})
            </button>
            {undatedOpen && (
              <Popover label="Pages without a date" className="db-calendar-popover" onClose={() => setUndatedOpen(false)}>
                {dating && <p className="db-calendar-hint">Drag onto a day to give it a date.</p>}
                {undated.map((row) => (
                  <CalendarEntry key={row.id} row={row} source="undated" draggable={dating} showIcons={showIcons} onOpen={() => openRow(row.id)} />
                ))}
              </Popover>
            )}
          </span>
        )}
        <span className="db-calendar-nav">
          <button type="button" className="db-calendar-today" onClick={() => setMonth({ year: new Date(today).getFullYear(), month: new Date(today).getMonth() })}>
            Today
          </button>
          <IconButton label="Previous month" onClick={() => step(-1)}>
            <ChevronLeft size={16} />
          </IconButton>
          <IconButton label="Next month" onClick={() => step(1)}>
            <ChevronRight size={16} />
          </IconButton>
        </span>
      </div>
      <div className="db-calendar-grid" role="grid" aria-label={monthHeading(grid, locale())} style={{ gridTemplateColumns: `repeat(${grid.columns.length}, minmax(0, 1fr))` }}>
        <div className="db-calendar-week is-heading" role="row">
          {weekdayHeadings(grid, locale()).map((name, i) => (
            <div key={i} className="db-calendar-weekday" role="columnheader">
              {name}
            </div>
          ))}
        </div>
        {grid.weeks.map((week) => (
          <div key={week[0]} className="db-calendar-week" role="row">
            {week.map((day) => (
              <CalendarDay
                key={day}
                day={day}
                rows={byDay.get(day) ?? []}
                inMonth={new Date(day).getMonth() === month.month}
                today={day === today}
                dating={dating}
                showIcons={showIcons}
                openRow={openRow}
                newRowOn={newRowOn}
                dropOn={dropOn}
              />
            ))}
          </div>
        ))}
      </div>
    </div>
  );
}
