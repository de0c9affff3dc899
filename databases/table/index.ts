export { TableView } from './components/TableView';
export { moveDroppedRow, type RowDropTarget } from './moveDroppedRow';
export { ROW_DRAG_TYPE, COLUMN_DRAG_TYPE, writeRowDrag, readRowDrag, isRowDrag, type RowDragPayload } from './rowDrag';
export { deleteRowsWithUndo, UndoList, UNDO_TOAST_MS } from './rowEdits';
export { RowActionsMenu } from './components/RowActionsMenu';
