import { useEffect, useRef, useState, type ReactNode } from 'react';
import { Check, MoreHorizontal } from 'lucide-react';
import type { PageRecord } from '../../workspace';
import { useApp, usePageActions } from '../../app/components/AppContext';
import { useRoute } from '../../routes/components/useRoute';
import { copyLink, duplicatePage, saveAsTemplate, toggleLock, trashPage } from '../../app';

const FONTS = [
  { value: 'default', label: 'Default', className: '' },
  { value: 'serif', label: 'Serif', className: 'sample-serif' },
  { value: 'mono', label: 'Mono', className: 'sample-mono' },
] as const;

function MenuItem({
  onClick,
  disabled,
  checked,
  danger,
  children,
}: {
  onClick: () => void;
  disabled?: boolean;
  checked?: boolean;
  danger?: boolean;
  children: ReactNode;
}) {
  return (
    <button
      type="button"
      role={checked === undefined ? 'menuitem' : 'menuitemcheckbox'}
      aria-checked={checked}
      className={danger ? 'menu-item is-danger' : 'menu-item'}
      disabled={disabled}
      onClick={onClick}
    >
      {children}
      {checked && <Check size={14} className="menu-check" aria-hidden />}
    </button>
  );
}

/** The "Page options" menu of the top bar. */
export function PageOptionsMenu({ page }: { page: PageRecord }) {
  const app = useApp();
  const actions = usePageActions();
  const openDialog = actions.dialogs.open;
  const route = useRoute();
  const [open, setOpen] = useState(false);
  const anchor = useRef<HTMLDivElement>(null);
  const button = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    if (!open) return;
    const onDown = (event: MouseEvent) => {
      if (!anchor.current?.contains(event.target as Node)) setOpen(false);
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      setOpen(false);
      // Keyboard users who tabbed into the menu land back on its button.
      button.current?.focus();
    };
    window.addEventListener('mousedown', onDown);
    window.addEventListener('keydown', onKey);
    return () => {
      window.removeEventListener('mousedown', onDown);
      window.removeEventListener('keydown', onKey);
    };
  }, [open]);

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
    <div className="menu-anchor" ref={anchor}>
      <button
        ref={button}
        type="button"
        className="icon-button"
        aria-label="Page options"
        aria-haspopup="menu"
        aria-expanded={open}
        title="Page options"
        onClick={() => setOpen(!open)}
      >
        <MoreHorizontal size={16} aria-hidden />
      </button>
      {open && (
        <div className="menu" role="menu" aria-label="Page options">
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
          <div className="menu-separator" />
          <MenuItem onClick={act(() => toggleLock(actions, page.id))}>{page.locked ? 'Unlock page' : 'Lock page'}</MenuItem>
          <MenuItem onClick={act(() => void copyLink(actions, page.id))}>Copy link</MenuItem>
          <MenuItem onClick={act(() => void duplicatePage(actions, page.id))}>Duplicate</MenuItem>
          <MenuItem disabled={isRow} onClick={act(() => openDialog({ kind: 'move', pageIds: [page.id] }))}>
            Move to
          </MenuItem>
          <div className="menu-separator" />
          <MenuItem
            disabled={page.databaseId !== null}
            onClick={act(() => openDialog({ kind: 'history', pageId: page.id }))}
          >
            Version history
          </MenuItem>
          <MenuItem disabled={isMap} onClick={act(() => openDialog({ kind: 'export', pageId: page.id }))}>
            <span className="menu-label">
              Export
              {isMap && <span className="menu-description">Use the map’s own Export (PNG, SVG, JSON, Markdown)</span>}
            </span>
          </MenuItem>
          <MenuItem
            disabled={isRow || page.templateOf !== null}
            onClick={act(() => void saveAsTemplate(actions, page.id))}
          >
            Save as template
          </MenuItem>
          <div className="menu-separator" />
          <MenuItem danger disabled={page.deletedAt !== null} onClick={act(() => trashPage(actions, page.id, route))}>
            Move to Trash
          </MenuItem>
        </div>
      )}
    </div>
  );
}
