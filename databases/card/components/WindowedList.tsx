import { useRef, type ReactNode } from 'react';
import { windowSlice } from '../windowSlice';
import { useMeasuredSizes, useVisibleBand } from './useVisibleBand';

/**
 * A long list that draws only the items near the screen; the others are stood in for by
 * spacers of their measured (or estimated) height, so the scroll bar stays true.
 */
export function WindowedList<T>({
  items,
  keyOf,
  estimate,
  className,
  children,
}: {
  items: readonly T[];
  keyOf: (item: T) => string;
  /** The height of an item not drawn yet, in pixels. */
  estimate: number;
  className?: string;
  children: (item: T, index: number) => ReactNode;
}) {
  const ref = useRef<HTMLDivElement>(null);
  const band = useVisibleBand(ref);
  const { sizeOf, measure } = useMeasuredSizes(estimate);
  const slice = windowSlice(items.length, (i) => sizeOf(keyOf(items[i]!)), band.from, band.to);
  return (
    <div ref={ref} className={className}>
      {slice.before > 0 && <div className="db-window-spacer" style={{ height: slice.before }} aria-hidden />}
      {items.slice(slice.start, slice.end).map((item, i) => (
        <div key={keyOf(item)} ref={measure(keyOf(item))} className="db-window-item">
          {children(item, slice.start + i)}
        </div>
      ))}
      {slice.after > 0 && <div className="db-window-spacer" style={{ height: slice.after }} aria-hidden />}
    </div>
  );
}
