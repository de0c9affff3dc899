import { useState } from 'react';
import { ChevronsUpDown } from 'lucide-react';
import { useApp } from '../../app/components/AppContext';
import { useServices } from '../../services';
import { renameWorkspace } from '../rename';
import { Menu, MenuItem, MenuSeparator } from '../../ui';
import { RenameDialog } from './RenameDialog';

/** The workspace button of the sidebar's top row and the workspace menu it opens. */
export function WorkspaceButton() {
  const app = useApp();
  const { dialogs } = useServices();
  const [open, setOpen] = useState(false);
  const [renaming, setRenaming] = useState(false);
  const name = app.store.name;
  const act = (action: () => void) => () => {
    setOpen(false);
    action();
  };
  return (
    <div className="menu-anchor workspace-anchor">
      <button
        type="button"
        className="workspace-button"
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={() => setOpen(!open)}
      >
        <span className="workspace-letter" aria-hidden>
          {(name.trim()[0] ?? 'M').toUpperCase()}
        </span>
        <span className="workspace-name">{name}</span>
        <ChevronsUpDown size={13} className="muted" aria-hidden />
      </button>
      {open && (
        <Menu label="Workspace" onClose={() => setOpen(false)}>
          <div className="menu-heading">Workspaces</div>
          {/* This edition has only the workspace on this device, and it is always the open one. */}
          <MenuItem current description="Private, never leaves this device" onClick={() => setOpen(false)}>
            On this device
          </MenuItem>
          <MenuSeparator />
          <MenuItem onClick={act(() => setRenaming(true))}>Rename workspace</MenuItem>
          <MenuItem onClick={act(() => dialogs.open({ kind: 'settings' }))}>Settings</MenuItem>
          <MenuItem onClick={act(() => dialogs.open({ kind: 'settings', section: 'data' }))}>Data & backups</MenuItem>
        </Menu>
      )}
      {renaming && (
        <RenameDialog
          initial={name}
          onSubmit={(text) => renameWorkspace(app.store, text)}
          onClose={() => setRenaming(false)}
        />
      )}
    </div>
  );
}
