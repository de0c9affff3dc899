/** The data type of a dragged row. */
export const ROW_DRAG_TYPE = 'application/x-db-row';
/** The data type of a dragged table column. */
export const COLUMN_DRAG_TYPE = 'application/x-db-col';

/** What a row drag carries: the row and the group and sub-group it was dragged out of. */
export interface RowDragPayload {
  readonly rowId: string;
  readonly fromGroup?: string;
  readonly fromSubGroup?: string;
}

/** Starts a row drag: the payload, the row page's link as plain text, and the move effect. */
export function writeRowDrag(data: DataTransfer, payload: RowDragPayload, link: string): void {
  data.setData(ROW_DRAG_TYPE, JSON.stringify(payload));
  data.setData('text/plain', link);
  data.effectAllowed = 'move';
}

/** Whether a drag carries a row (readable while dragging over, before the drop). */
export function isRowDrag(data: DataTransfer | null): boolean {
  return Boolean(data?.types.includes(ROW_DRAG_TYPE));
}

/** The row payload of a drop, or null when it carries none or it is malformed (drags may come from anywhere). */
export function readRowDrag(data: DataTransfer | null): RowDragPayload | null {
  const text = data?.getData(ROW_DRAG_TYPE);
  if (!text) return null;
  try {
    const value: unknown = JSON.parse(text);
    if (typeof value !== 'object' || value === null) return null;
    const { rowId, fromGroup, fromSubGroup } = value as Record<string, unknown>;
    if (typeof rowId !== 'string' || !rowId) return null;
    const optional = (v: unknown) => (typeof v === 'string' ? v : undefined);
    return { rowId, fromGroup: optional(fromGroup), fromSubGroup: optional(fromSubGroup) };
  } catch {
    return null;
  }
}
