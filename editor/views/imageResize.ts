import { BLOCK_SIZE_RANGE, clampBlockSize } from '../schema/blockSize';
import type { MediaAlign } from '../schema/mediaAlign';
import { element } from './element';

/** The side of a picture a resize handle sits on. */
export type ImageEdge = 'left' | 'right';

const KEY_STEP = 10;
const KEY_STEP_LARGE = 50;

/**
 * The width of a picture whose handle on `edge` has moved `dx` pixels since a drag began at `start`.
 * A centred picture grows on both sides, so it changes by twice the movement and its edge stays under
 * the pointer. It never gets wider than the `room` it has, and stays within the stored size range.
 */
export function resizedWidth(start: number, dx: number, edge: ImageEdge, align: MediaAlign | null, room: number): number {
  const grow = edge === 'right' ? dx : -dx;
  const width = start + grow * (align === 'center' ? 2 : 1);
  return clampBlockSize(Math.min(width, Math.max(room, BLOCK_SIZE_RANGE.min))) ?? BLOCK_SIZE_RANGE.min;
}

/** What the resize handles of one picture read and write. */
export interface ResizeOptions {
  /** The box whose width follows a drag. */
  readonly frame: HTMLElement;
  /** The picture, measured when a drag or key press begins. */
  readonly image: HTMLElement;
  readonly width: () => number | null;
  readonly align: () => MediaAlign | null;
  /** The widest the picture can be shown. */
  readonly room: () => number;
  readonly commit: (width: number) => void;
}

/**
 * The two handles at a picture's sides: dragging one changes the shown width live and stores the
 * whole number on release; with the focus on one, the arrow keys change it by 10 px (50 with Shift).
 */
export function resizeHandles(options: ResizeOptions): HTMLElement[] {
  const { frame, image } = options;
  // The shown width, which a stored width wider than the page is not.
  const startWidth = (): number => Math.round(image.getBoundingClientRect().width) || (options.width() ?? 0);
  return (['left', 'right'] as const).map((edge) => {
    const handle = element('div', `media-handle is-${edge}`);
    handle.setAttribute('role', 'separator');
    handle.setAttribute('aria-label', 'Resize image');
    handle.setAttribute('aria-orientation', 'vertical');
    handle.setAttribute('aria-valuemin', String(BLOCK_SIZE_RANGE.min));
    handle.setAttribute('aria-valuemax', String(BLOCK_SIZE_RANGE.max));
    handle.tabIndex = 0;
    handle.draggable = false;
    handle.addEventListener('pointerdown', (down) => {
      if (down.button !== 0) return;
      // Keeps the press from selecting text or starting a drag of the whole block.
      down.preventDefault();
      const start = startWidth();
      let next = start;
      handle.setPointerCapture(down.pointerId);
      frame.classList.add('is-resizing');
      const move = (event: PointerEvent): void => {
        next = resizedWidth(start, event.clientX - down.clientX, edge, options.align(), options.room());
        frame.style.width = `${next}px`;
      };
      const up = (): void => {
        handle.removeEventListener('pointermove', move);
        frame.classList.remove('is-resizing');
        if (next !== start) options.commit(next);
      };
      handle.addEventListener('pointermove', move);
      handle.addEventListener('pointerup', up, { once: true });
      handle.addEventListener('pointercancel', up, { once: true });
    });
    handle.addEventListener('keydown', (event) => {
      if (event.key !== 'ArrowLeft' && event.key !== 'ArrowRight') return;
      event.preventDefault();
      const step = (event.shiftKey ? KEY_STEP_LARGE : KEY_STEP) * (event.key === 'ArrowRight' ? 1 : -1);
      const start = startWidth();
      const next = resizedWidth(start, step, edge, options.align(), options.room());
      if (next !== start) options.commit(next);
    });
    return handle;
  });
}
