import { Menu, MenuItem, MenuSeparator } from '../../../core/ui';
import { useDatabaseServices } from '../../frame';
import { copyRowLink, deleteRowsWithUndo } from '../rowActions';

/** The "Page actions" menu of a row: open, duplicate, copy its link, delete. */
export function RowActionsMenu({ rowId, onOpen, onClose }: { rowId: string; onOpen: () => void; onClose: () => void }) {
  const { dbs, toasts, pageLink } = useDatabaseServices();
  const run = (action: () => void) => () => {
    onClose();
    action();
  };
  return (
    <Menu label="Page actions" onClose={onClose}>
      <MenuItem onClick={run(onOpen)}>Open</MenuItem>
      <MenuItem onClick={run(() => dbs.duplicateRow(rowId))}>Duplicate</MenuItem>
      <MenuItem onClick={run(() => void copyRowLink(pageLink(rowId), toasts))}>Copy link</MenuItem>
      <MenuSeparator />
      <MenuItem danger onClick={run(() => deleteRowsWithUndo(dbs, toasts, [rowId]))}>
        Delete
      </MenuItem>
    </Menu>
  );
}
