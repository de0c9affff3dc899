import { useState } from 'react';
import { Menu, MenuItem, MenuSeparator } from '../../../core/ui';
import { deleteRowsWithUndo } from '../../table';
import { useDatabaseServices } from '../../frame';
import type { Group } from '../../query';

/** A board card's "Card actions": open, move to another group, duplicate, delete. */
export function CardActionsMenu({
  rowId,
  targets,
  onOpen,
  onMove,
  onClose,
}: {
  rowId: string;
  /** The other visible groups the card can move to. */
  targets: readonly Group[];
  onOpen: () => void;
  onMove: (group: Group) => void;
  onClose: () => void;
}) {
  const { dbs, toasts } = useDatabaseServices();
  const [moving, setMoving] = useState(false);
  const run = (action: () => void) => () => {
    onClose();
    action();
  };
  if (moving) {
    return (
      <Menu label="Move to" onClose={onClose}>
        {targets.map((group) => (
          <MenuItem key={group.key} onClick={run(() => onMove(group))}>
            {group.label}
          </MenuItem>
        ))}
      </Menu>
    );
  }
  return (
    <Menu label="Card actions" onClose={onClose}>
      <MenuItem onClick={run(onOpen)}>Open</MenuItem>
      {targets.length > 0 && <MenuItem onClick={() => setMoving(true)}>Move to</MenuItem>}
      <MenuItem onClick={run(() => dbs.duplicateRow(rowId))}>Duplicate</MenuItem>
      <MenuSeparator />
      <MenuItem danger onClick={run(() => deleteRowsWithUndo(dbs, toasts, [rowId]))}>
        Delete
      </MenuItem>
    </Menu>
  );
}
