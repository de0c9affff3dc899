import { useLayoutEffect, useRef, useState } from 'react';
import '../../../assets/db-card.css';
import '../../../assets/db-timeline.css';
import { RowTitle, useWidth, WindowedList } from '../../card';
import type { LayoutProps } from '../../frame';
import { barChange, canvasWidth, pixelsPerDay, rowSpan, storedDate, TIMELINE_SCALES, timelineBar, timelineRange, todayLine, todayScroll, viewDateProperty, viewEndProperty, visibleTicks, type DragMode, type TimelineScale } from '../../layouts';
import { addDays, toStoredDate, valueText, type RowRecord } from '../../values';
import { TimelineBarView } from './TimelineBarView';

const LANE = 36;
// Bars this far outside the visible stretch are not drawn.
const MARGIN = 600;

/** The timeline layout: a lane per row with its bar on a canvas of days, the ticks in view, today's line and an optional table. */
export function TimelineView({ store, database, view, result, computer, editable, openRow }: LayoutProps) {
  const scroller = useRef<HTMLDivElement>(null);
  const viewWidth = useWidth(scroller) ?? 800;
  const [scrollLeft, setScrollLeft] = useState(0);
  const property = viewDateProperty(database, view);
  const end = viewEndProperty(database, view);
  const perDay = pixelsPerDay(view.timelineScale);
  const now = store.now();
  const spans = new Map(result.rows.flatMap((row) => {
    const span = rowSpan(row, property, end);
    return span ? [[row.id, span] as const] : [];
  }));
  const range = timelineRange(spans.values(), now);
  // Today 120 px from the left when shown and whenever the zoom changes.
  useLayoutEffect(() => {
    const element = scroller.current;
    if (!element) return;
    element.scrollLeft = todayScroll(range, perDay, now);
    setScrollLeft(element.scrollLeft);
    // eslint-disable-next-line react-hooks/exhaustive-deps -- only a new zoom scrolls back to today, not every change of the rows
  }, [perDay, !!property]);
  if (!property) return <p className="db-layout-hint">Choose a date property for this timeline in the view settings.</p>;
  const changeable = editable && property.type === 'date' && (!end || end.type === 'date');
  const showIcons = view.showIcons !== false;
  const width = canvasWidth(range, perDay);
  const tableWidth = view.showTable ? 280 : 0;
  const tableColumns = view.showTable ? view.visible.flatMap((id) => database.properties.find((p) => p.id === id && p.type !== 'title') ?? []).slice(0, 2) : [];
  // The table sticks over the canvas's left, so the lanes' visible stretch starts at the scroll offset.
  const ticks = visibleTicks(range, perDay, scrollLeft, viewWidth - tableWidth);
  const from = scrollLeft - MARGIN;
  const to = scrollLeft + viewWidth + MARGIN;
  const change = (row: RowRecord, mode: DragMode, days: number) => {
    const date = storedDate(row, property);
    if (!date || days === 0) return;
    const next = barChange(mode, days, date, end ? storedDate(row, end) : undefined);
    if (next.date) store.setValue(row.id, property.id, next.date);
    if (next.end && end) store.setValue(row.id, end.id, next.end);
  };
  const giveDate = (row: RowRecord, x: number) => store.setValue(row.id, property.id, { start: toStoredDate(addDays(range.start, Math.floor(x / perDay))) });
  const lane = (row: RowRecord) => {
    const span = spans.get(row.id);
    const bar = span && timelineBar(range, perDay, span, row.title || 'Untitled');
    return (
      <div className="db-timeline-lane-row" style={{ width: tableWidth + width }}>
        {view.showTable && (
          <div className="db-timeline-cells" style={{ width: tableWidth }}>
            <RowTitle row={row} showIcons={showIcons} onOpen={() => openRow(row.id)} />
            {tableColumns.map((p) => (
              <span key={p.id} className="db-timeline-cell">
                {valueText(computer.value(row, p))}
              </span>
            ))}
          </div>
        )}
        <div
          className={`db-timeline-lane${!bar && changeable ? ' is-undated' : ''}`}
          style={{ width }}
          title={!bar && changeable ? 'Click to set a date' : undefined}
          onClick={!bar && changeable ? (event) => giveDate(row, event.clientX - event.currentTarget.getBoundingClientRect().left) : undefined}
        >
          {bar
            ? bar.left + bar.width >= from &&
              bar.left <= to && <TimelineBarView row={row} bar={bar} perDay={perDay} changeable={changeable} showIcons={showIcons} onOpen={() => openRow(row.id)} onChange={(mode, days) => change(row, mode, days)} />
            : (
              <span className="db-timeline-undated" style={{ left: scrollLeft + 8 }}>
                {row.title || 'Untitled'} · no date
              </span>
            )}
        </div>
      </div>
    );
  };
  return (
    <div className="db-timeline">
      <div className="db-timeline-bar-tools">
        {editable && (
          <label className="db-timeline-zoom">
            Zoom{' '}
            <select value={view.timelineScale} onChange={(event) => store.updateView(database.id, view.id, { timelineScale: event.target.value as TimelineScale })}>
              {Object.entries(TIMELINE_SCALES).map(([scale, { label }]) => (
                <option key={scale} value={scale}>
                  {label}
                </option>
              ))}
            </select>
          </label>
        )}
        <button
          type="button"
          className="db-timeline-today-button"
          onClick={() => scroller.current?.scrollTo({ left: todayScroll(range, perDay, now), behavior: 'smooth' })}
        >
          Today
        </button>
      </div>
      <div ref={scroller} className="db-timeline-scroller" onScroll={(event) => setScrollLeft(event.currentTarget.scrollLeft)}>
        <div className="db-timeline-canvas" style={{ width: tableWidth + width }}>
          <div className="db-timeline-ticks" style={{ width: tableWidth + width }}>
            {view.showTable && (
              <div className="db-timeline-cells is-heading" style={{ width: tableWidth }}>
                Name
              </div>
            )}
            {ticks.map((tick) => (
              <span key={tick.x} className={tick.major ? 'db-timeline-tick is-major' : 'db-timeline-tick'} style={{ left: tableWidth + tick.x }}>
                {tick.label}
              </span>
            ))}
          </div>
          <div className="db-timeline-today" style={{ left: tableWidth + todayLine(range, perDay, now) }} aria-hidden />
          <WindowedList items={result.rows} keyOf={(row) => row.id} estimate={LANE} className="db-timeline-lanes">
            {lane}
          </WindowedList>
        </div>
      </div>
      {changeable && <p className="db-timeline-hint">Drag bars to move them, or their edges to change dates. With a bar focused, ← → move it by a day; Shift+← → change the end.</p>}
    </div>
  );
}
