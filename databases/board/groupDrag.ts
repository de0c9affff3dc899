/** The data type a dragged board column heading travels under. */
export const GROUP_DRAG_TYPE = 'application/x-db-group';

/** Whether a drag carries a column heading. */
export function isGroupDrag(data: { readonly types: readonly string[] } | null): boolean {
  return !!data && Array.from(data.types).includes(GROUP_DRAG_TYPE);
}
