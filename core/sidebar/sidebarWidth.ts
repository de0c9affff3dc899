/** The narrowest the sidebar can be dragged, in pixels. */
export const MIN_SIDEBAR_WIDTH = 200;
/** The widest the sidebar can be dragged, in pixels. */
export const MAX_SIDEBAR_WIDTH = 480;
/** The width a double click on the resize handle puts back. */
export const DEFAULT_SIDEBAR_WIDTH = 240;

/** The width after dragging the handle `travel` pixels from a start width, kept within the limits. */
export function resizedWidth(startWidth: number, travel: number): number {
  return Math.min(MAX_SIDEBAR_WIDTH, Math.max(MIN_SIDEBAR_WIDTH, Math.round(startWidth + travel)));
}
