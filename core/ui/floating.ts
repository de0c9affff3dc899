/** A box on screen, as the browser measures one. */
export interface ScreenBox {
  readonly left: number;
  readonly top: number;
  readonly right: number;
  readonly bottom: number;
}

const MARGIN = 8;

/**
 * Where a floating panel of the given size goes beside an anchor box: below (or above)
 * it, or to its left or right, flipping to the other side and shifting along so that it
 * stays 8 px inside the window; or over it, from its top left corner.
 */
export function floatingPosition(
  anchor: ScreenBox,
  size: { readonly width: number; readonly height: number },
  placement: 'below' | 'above' | 'left' | 'right' | 'over',
  gap = MARGIN,
  view = { width: window.innerWidth, height: window.innerHeight },
): { left: number; top: number } {
  const clamp = (value: number, length: number, limit: number) => Math.max(MARGIN, Math.min(value, limit - length - MARGIN));
  if (placement === 'over') return { left: clamp(anchor.left, size.width, view.width), top: clamp(anchor.top, size.height, view.height) };
  if (placement === 'left' || placement === 'right') {
    const before = anchor.left - gap - size.width;
    const after = anchor.right + gap;
    const fitsBefore = before >= MARGIN;
    const fitsAfter = after + size.width <= view.width - MARGIN;
    const left = placement === 'left' ? (fitsBefore || !fitsAfter ? before : after) : fitsAfter || !fitsBefore ? after : before;
    return { left: clamp(left, size.width, view.width), top: clamp(anchor.top, size.height, view.height) };
  }
  const below = anchor.bottom + gap;
  const above = anchor.top - gap - size.height;
  const fitsBelow = below + size.height <= view.height - MARGIN;
  const fitsAbove = above >= MARGIN;
  const top = placement === 'below' ? (fitsBelow || !fitsAbove ? below : above) : fitsAbove || !fitsBelow ? above : below;
  return { left: clamp(anchor.left, size.width, view.width), top: clamp(top, size.height, view.height) };
}
