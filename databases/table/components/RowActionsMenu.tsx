import { Menu, MenuItem, MenuSeparator } from '../../../core/ui';
import { useDatabaseServices } from '../../frame';
import type { RowRecord } from '../../values';

/** The "Page actions" menu of a row's drag handle: open, duplicate, copy its link, delete. */
export function RowActionsMenu({
  row,
  onOpen,
  onDelete,
  onClose,
}: {
  row: RowRecord;
  onOpen: () => void;
  onDelete: () => void;
  onClose: () => void;
}) {
  const { dbs, toasts, pageLink } = useDatabaseServices();
  const copyLink = async () => {
    try {
      await navigator.clipboard.writeText(pageLink(row.id));
      toasts.show('Link copied');
    } catch {
      toasts.show("Couldn't access the clipboard");
    }
  };
  const run = (action: () => void) => () => {
    onClose();
    action();
  };
  return (
    <Menu label="Page actions" onClose={onClose}>
      <MenuItem onClick={run(onOpen)}>Open</MenuItem>
      <MenuItem onClick={run(() => void dbs.duplicateRow(row.id))}>Duplicate</MenuItem>
      <MenuItem onClick={run(() => void copyLink())}>Copy link</MenuItem>
      <MenuSeparator />
      <MenuItem danger onClick={run(onDelete)}>
        Delete
      </MenuItem>
    </Menu>
  );
}
