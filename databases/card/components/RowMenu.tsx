import { useDatabaseServices } from '../../frame';
import { deleteRowsWithUndo, RowActionsMenu } from '../../table';
import type { RowRecord } from '../../values';

/** The "Page actions" menu of a list line or gallery card, deleting with an Undo toast. */
export function RowMenu({ row, onOpen, onClose }: { row: RowRecord; onOpen: () => void; onClose: () => void }) {
  const { dbs, toasts } = useDatabaseServices();
  return <RowActionsMenu row={row} onOpen={onOpen} onDelete={() => deleteRowsWithUndo(dbs, toasts, [row.id])} onClose={onClose} />;
}
