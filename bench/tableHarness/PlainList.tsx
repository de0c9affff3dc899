import { useEffect, useState } from 'react';
import type { FormulaComputer } from '../../databases/formulas';
import { valueText, type PropertyRecord, type RowRecord } from '../../databases/values';

const HEIGHT = 34;
const MARGIN = 600;

/**
 * The floor the table is measured against: a hand-written virtualised list of the same rows and
 * columns, each cell the value's plain text, scrolled by the same element.
 */
export function PlainList({
  rows,
  columns,
  computer,
  scroller,
}: {
  rows: readonly RowRecord[];
  columns: readonly PropertyRecord[];
  computer: FormulaComputer;
  scroller: HTMLElement;
}) {
  const [top, setTop] = useState(0);
  useEffect(() => {
    const onScroll = () => setTop(scroller.scrollTop);
    scroller.addEventListener('scroll', onScroll, { passive: true });
    return () => scroller.removeEventListener('scroll', onScroll);
  }, [scroller]);
  const start = Math.max(0, Math.floor((top - MARGIN) / HEIGHT));
  const end = Math.min(rows.length, Math.ceil((top + scroller.clientHeight + MARGIN) / HEIGHT));
  return (
    <div style={{ height: rows.length * HEIGHT, position: 'relative' }}>
      {rows.slice(start, end).map((row, i) => (
        <div key={row.id} style={{ position: 'absolute', top: (start + i) * HEIGHT, height: HEIGHT, display: 'flex' }}>
          {columns.map((p) => (
            <div key={p.id} style={{ width: 180, overflow: 'hidden', whiteSpace: 'nowrap' }}>
              {valueText(computer.value(row, p))}
            </div>
          ))}
        </div>
      ))}
    </div>
  );
}
