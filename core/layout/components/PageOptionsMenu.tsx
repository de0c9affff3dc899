import { useState } from 'react';
import { MoreHorizontal } from 'lucide-react';
import { IconButton, Menu, MenuItem, MenuSeparator } from '../../ui';
import type { PageRecord } from '../../workspace';
import { useApp, usePageActions } from '../../app/components/AppContext';
import { useRoute } from '../../routes/components/useRoute';
import { copyLink, duplicatePage, saveAsTemplate, toggleLock, trashPage } from '../../app';

const FONTS = [
  { value: 'default', label: 'Default', className: '' },
  { value: 'serif', label: 'Serif', className: 'sample-serif' },
  { value: 'mono', label: 'Mono', className: 'sample-mono' },
] as const;

/** The "Page options" menu of the top bar. */
export function PageOptionsMenu({ page }: { page: PageRecord }) {
  const app = useApp();
  const actions = usePageActions();
  const openDialog = actions.dialogs.open;
  const route = useRoute();
  const [open, setOpen] = useState(false);

  // Look-and-feel choices never touch the page.
  const look = (patch: Partial<Pick<PageRecord, 'font' | 'smallText' | 'fullWidth'>>) =>
    app.store.updatePage(page.id, patch, { touch: false });
  const act = (action: () => void) => () => {
    setOpen(false);
    action();
  };
  const isRow = page.rowOf !== null;
  const isMap = page.kind === 'neuralMap';

  return (
    <div className="menu-anchor">
      <IconButton
        label="Page options"
        hasPopup="menu"
        expanded={open}
        onClick={() => setOpen(!open)}
      >
        <MoreHorizontal size={16} aria-hidden />
      </IconButton>
      {open && (
        <Menu label="Page options" onClose={() => setOpen(false)}>
          <div className="font-picker" role="group" aria-label="Font">
            {FONTS.map((font) => (
              <button
                key={font.value}
                type="button"
                className="font-choice"
                aria-pressed={page.font === font.value}
                onClick={() => look({ font: font.value })}
              >
                <span className={`sample ${font.className}`}>Ag</span>
                {font.label}
              </button>
            ))}
          </div>
          <MenuItem checked={page.smallText} onClick={() => look({ smallText: !page.smallText })}>
            Small text
          </MenuItem>
          <MenuItem checked={page.fullWidth} onClick={() => look({ fullWidth: !page.fullWidth })}>
            Full width
          </MenuItem>
          <MenuSeparator />
          <MenuItem onClick={act(() => toggleLock(actions, page.id))}>{page.locked ? 'Unlock page' : 'Lock page'}</MenuItem>
          <MenuItem onClick={act(() => void copyLink(actions, page.id))}>Copy link</MenuItem>
          <MenuItem onClick={act(() => void duplicatePage(actions, page.id))}>Duplicate</MenuItem>
          <MenuItem disabled={isRow} onClick={act(() => openDialog({ kind: 'move', pageIds: [page.id] }))}>
            Move to
          </MenuItem>
          <MenuSeparator />
          <MenuItem
            disabled={page.databaseId !== null}
            onClick={act(() => openDialog({ kind: 'history', pageId: page.id }))}
          >
            Version history
          </MenuItem>
          <MenuItem
            disabled={isMap}
            description={isMap ? 'Use the map’s own Export (PNG, SVG, JSON, Markdown)' : undefined}
            onClick={act(() => openDialog({ kind: 'export', pageId: page.id }))}
          >
            Export
          </MenuItem>
          <MenuItem
            disabled={isRow || page.templateOf !== null}
            onClick={act(() => void saveAsTemplate(actions, page.id))}
          >
            Save as template
          </MenuItem>
          <MenuSeparator />
          <MenuItem danger disabled={page.deletedAt !== null} onClick={act(() => trashPage(actions, page.id, route))}>
            Move to Trash
          </MenuItem>
        </Menu>
      )}
    </div>
  );
}
