import { useState, type DragEvent } from 'react';
import { dropSide } from '../rowDrag';
import { isRowDrag, readRowDrag, type RowDragPayload } from '../../table';

/**
 * Makes an item take dropped rows before or after itself: while a row is over it, the side
 * under the pointer is shown by the class "drop-before" or "drop-after".
 */
export function useRowDrop(enabled: boolean, onDrop: (payload: RowDragPayload, side: 'before' | 'after') => void) {
  const [side, setSide] = useState<'before' | 'after' | null>(null);
  if (!enabled) return { dropClass: '', handlers: {} };
  const handlers = {
    onDragOver(event: DragEvent<HTMLElement>) {
      if (!isRowDrag(event.dataTransfer)) return;
      event.preventDefault();
      event.stopPropagation();
      event.dataTransfer.dropEffect = 'move';
      const next = dropSide(event.clientY, event.currentTarget.getBoundingClientRect());
      if (next !== side) setSide(next);
    },
    onDragLeave(event: DragEvent<HTMLElement>) {
      if (!event.currentTarget.contains(event.relatedTarget as Node | null)) setSide(null);
    },
    onDrop(event: DragEvent<HTMLElement>) {
      const payload = readRowDrag(event.dataTransfer);
      setSide(null);
      if (!payload) return;
      event.preventDefault();
      event.stopPropagation();
      onDrop(payload, dropSide(event.clientY, event.currentTarget.getBoundingClientRect()));
    },
  };
  return { dropClass: side ? ` drop-${side}` : '', handlers };
}
