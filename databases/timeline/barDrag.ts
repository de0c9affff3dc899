import { dragDays, type DragMode, type TimelineBar } from '../layouts';

/** Where a bar is drawn while it is dragged: following the pointer in whole days, never under one day wide. */
export function draggedBar(bar: Pick<TimelineBar, 'left' | 'width'>, mode: DragMode, pixels: number, perDay: number): { left: number; width: number } {
  const shift = dragDays(pixels, perDay) * perDay;
  const right = bar.left + bar.width;
  switch (mode) {
    case 'move':
      return { left: bar.left + shift, width: bar.width };
    case 'start': {
      const left = Math.min(bar.left + shift, right - perDay);
      return { left, width: right - left };
    }
    case 'end':
      return { left: bar.left, width: Math.max(perDay, bar.width + shift) };
  }
}

/** A release on the bar's body that moved less than this many pixels is a click that opens the row. */
export const CLICK_SLOP = 3;

/** What a key pressed on a focused bar does: open it, or drag it (or its end, with Shift) by a day. */
export function barKey(key: string, shift: boolean): { readonly open: true } | { readonly mode: DragMode; readonly days: number } | null {
  if (key === 'Enter') return { open: true };
  if (key !== 'ArrowLeft' && key !== 'ArrowRight') return null;
  return { mode: shift ? 'end' : 'move', days: key === 'ArrowLeft' ? -1 : 1 };
}
