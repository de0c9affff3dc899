/** The data type a dragged row travels under. */
export const ROW_DRAG_TYPE = 'application/x-db-row';

/** What a dragged row carries: its id and the group and sub-group it was dragged out of. */
export interface RowDragPayload {
  readonly rowId: string;
  readonly fromGroup?: string;
  readonly fromSubGroup?: string;
}

/** The parts of a drag's data a row drag reads and writes (a DataTransfer in the browser). */
export interface DragData {
  readonly types: readonly string[];
  getData(type: string): string;
  setData(type: string, value: string): void;
  effectAllowed: string;
}

/** Starts a row drag: the payload, the row page's link as plain text, and the move effect. */
export function writeRowDrag(data: DragData, payload: RowDragPayload, link: string): void {
  data.setData(ROW_DRAG_TYPE, JSON.stringify(payload));
  data.setData('text/plain', link);
  data.effectAllowed = 'move';
}

/** Whether a drag carries a row (readable while dragging over, when the data itself is hidden). */
export function isRowDrag(data: Pick<DragData, 'types'> | null): boolean {
  return !!data && Array.from(data.types).includes(ROW_DRAG_TYPE);
}

const optionalKey = (v: unknown): v is string | undefined | null => v === undefined || v === null || typeof v === 'string';

/** The payload of a dropped row, or null when the drop carries none or a malformed one. */
export function readRowDrag(data: Pick<DragData, 'getData'>): RowDragPayload | null {
  let parsed: unknown;
  try {
    parsed = JSON.parse(data.getData(ROW_DRAG_TYPE));
  } catch {
    return null;
  }
  if (typeof parsed !== 'object' || parsed === null) return null;
  const { rowId, fromGroup, fromSubGroup } = parsed as Record<string, unknown>;
  if (typeof rowId !== 'string' || rowId === '' || !optionalKey(fromGroup) || !optionalKey(fromSubGroup)) return null;
  return {
    rowId,
    ...(typeof fromGroup === 'string' ? { fromGroup } : {}),
    ...(typeof fromSubGroup === 'string' ? { fromSubGroup } : {}),
  };
}

/** Which side of an item a pointer is on: "before" over its upper half, else "after". */
export function dropSide(pointerY: number, box: { readonly top: number; readonly height: number }): 'before' | 'after' {
  return pointerY < box.top + box.height / 2 ? 'before' : 'after';
}
