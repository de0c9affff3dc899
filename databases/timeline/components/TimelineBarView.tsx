import { useState, type PointerEvent as ReactPointerEvent } from 'react';
import type { DragMode, TimelineBar } from '../../layouts';
import type { RowRecord } from '../../values';
import { barKey, CLICK_SLOP, draggedBar } from '../barDrag';

/** A row's bar on its lane: dragged by its body or grips, moved by the arrow keys, opened by a click or Enter. */
export function TimelineBarView({
  row,
  bar,
  perDay,
  changeable,
  showIcons,
  onOpen,
  onChange,
}: {
  row: RowRecord;
  bar: TimelineBar;
  perDay: number;
  changeable: boolean;
  showIcons: boolean;
  onOpen: () => void;
  onChange: (mode: DragMode, days: number) => void;
}) {
  const [drag, setDrag] = useState<{ mode: DragMode; x: number; dx: number } | null>(null);
  const start = (mode: DragMode) => (event: ReactPointerEvent<HTMLElement>) => {
    if (event.button !== 0) return;
    event.stopPropagation();
    if (!changeable) return;
    event.preventDefault();
    event.currentTarget.setPointerCapture?.(event.pointerId);
    setDrag({ mode, x: event.clientX, dx: 0 });
  };
  const move = (event: ReactPointerEvent<HTMLElement>) => {
    if (drag) setDrag({ ...drag, dx: event.clientX - drag.x });
  };
  const end = (event: ReactPointerEvent<HTMLElement>) => {
    if (!drag) return;
    setDrag(null);
    const dx = event.clientX - drag.x;
    if (drag.mode === 'move' && Math.abs(dx) < CLICK_SLOP) onOpen();
    else onChange(drag.mode, Math.round(dx / perDay));
  };
  const shown = drag ? draggedBar(bar, drag.mode, drag.dx, perDay) : bar;
  const handlers = { onPointerMove: move, onPointerUp: end, onPointerCancel: () => setDrag(null) };
  return (
    <div
      className={`db-timeline-bar${bar.short ? ' is-short' : ''}${drag ? ' is-dragging' : ''}`}
      style={{ left: shown.left, width: shown.width }}
      role="button"
      tabIndex={0}
      aria-label={bar.description}
      title={bar.description}
      data-row-id={row.id}
      onPointerDown={changeable ? start('move') : undefined}
      onClick={changeable ? undefined : onOpen}
      onKeyDown={(event) => {
        const action = barKey(event.key, event.shiftKey);
        if (!action) return;
        event.preventDefault();
        if ('open' in action) onOpen();
        else if (changeable) onChange(action.mode, action.days);
      }}
      {...handlers}
    >
      {changeable && <span className="db-timeline-grip is-start" aria-hidden onPointerDown={start('start')} />}
      <span className="db-timeline-label">
        {showIcons && row.icon && <span aria-hidden>{row.icon} </span>}
        {row.title || 'Untitled'}
      </span>
      {changeable && <span className="db-timeline-grip is-end" aria-hidden onPointerDown={start('end')} />}
    </div>
  );
}
