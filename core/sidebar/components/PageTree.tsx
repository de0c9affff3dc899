import { useState, type DragEvent, type KeyboardEvent } from 'react';
import { ChevronRight, FileText, MoreHorizontal, Plus } from 'lucide-react';
import type { PageRecord } from '../../workspace';
import { useApp } from '../../app/components/AppContext';
import { navigate, pageRoute } from '../../routes';
import { settings, updateSettings } from '../../settings';
import { useSettings } from '../../settings/components/useSettings';
import { toast } from '../../shell';
import { dropClass, dropPage, dropZoneAt, PAGE_DRAG_TYPE, type DropZone } from '../dropZone';
import { rowIndent, toggledExpanded, treeRows, type PageRow } from '../treeRows';
import { renamePage } from '../rename';
import { PageRowMenu } from './PageRowMenu';
import { RenameDialog } from './RenameDialog';

/** Marks a page open or closed in the `expanded` setting. */
/** Moves the focus to the tree row `step` rows away from `row`, staying put at either end. */
function focusNextRow(row: HTMLElement, step: 1 | -1): void {
  const tree = row.closest('[role="tree"]');
  if (!tree) return;
  const rows = Array.from(tree.querySelectorAll<HTMLElement>('[role="treeitem"]'));
  rows[rows.indexOf(row) + step]?.focus();
}

export function setExpanded(id: string, open: boolean): void {
  const expanded = settings().expanded;
  if ((expanded[id] === true) !== open) updateSettings({ expanded: toggledExpanded(expanded, id, open) });
}

function carriesPage(event: DragEvent): boolean {
  return event.dataTransfer.types.includes(PAGE_DRAG_TYPE);
}

function zoneOf(event: DragEvent): DropZone {
  const rect = event.currentTarget.getBoundingClientRect();
  return dropZoneAt(event.clientY - rect.top, rect.height);
}

/** The page tree of the sidebar: open branches, drag and drop, keyboard and the row menu. */
export function PageTree({ activeId }: { activeId: string | null }) {
  const app = useApp();
  const { expanded } = useSettings();
  const [hover, setHover] = useState<{ id: string; zone: DropZone } | null>(null);
  const rows = treeRows(app.store, expanded);

  const drop = (event: DragEvent, target: PageRecord) => {
    event.preventDefault();
    setHover(null);
    const dragged = event.dataTransfer.getData(PAGE_DRAG_TYPE);
    const zone = zoneOf(event);
    if (!dragged) return;
    const outcome = dropPage(app.store, dragged, target.id, zone);
    if (outcome === 'refused') toast("A page can't be moved inside itself");
    else if (outcome === 'moved' && zone === 'inside') setExpanded(target.id, true);
  };

  return (
    <div role="tree" aria-label="Pages" className="page-tree">
      {rows.map((row) =>
        row.kind === 'empty' ? (
          <div key={`empty:${row.parentId}`} className="tree-empty muted" style={{ paddingLeft: rowIndent(row) }}>
            No pages inside
          </div>
        ) : (
          <TreeItem
            key={row.page.id}
            row={row}
            active={row.page.id === activeId}
            zone={hover?.id === row.page.id ? hover.zone : null}
            onDragOver={(event) => {
              if (!carriesPage(event)) return;
              event.preventDefault();
              event.dataTransfer.dropEffect = 'move';
              const zone = zoneOf(event);
              if (hover?.id !== row.page.id || hover.zone !== zone) setHover({ id: row.page.id, zone });
            }}
            onDragLeave={(event) => {
              if (!event.currentTarget.contains(event.relatedTarget as Node | null)) setHover(null);
            }}
            onDrop={(event) => {
              if (carriesPage(event)) drop(event, row.page);
            }}
          />
        ),
      )}
    </div>
  );
}

function TreeItem({
  row,
  active,
  zone,
  onDragOver,
  onDragLeave,
  onDrop,
}: {
  row: PageRow;
  active: boolean;
  zone: DropZone | null;
  onDragOver: (event: DragEvent<HTMLDivElement>) => void;
  onDragLeave: (event: DragEvent<HTMLDivElement>) => void;
  onDrop: (event: DragEvent<HTMLDivElement>) => void;
}) {
  const app = useApp();
  const [menuOpen, setMenuOpen] = useState(false);
  const [renaming, setRenaming] = useState(false);
  const { page } = row;
  const open = () => navigate(pageRoute(page.id));

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.target !== event.currentTarget) return;
    if (event.key === 'Enter') open();
    else if (event.key === 'ArrowRight' && row.hasChildren) setExpanded(page.id, true);
    else if (event.key === 'ArrowLeft') setExpanded(page.id, false);
    else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') focusNextRow(event.currentTarget, event.key === 'ArrowDown' ? 1 : -1);
    else return;
    event.preventDefault();
  };

  const classes = ['tree-row'];
  if (active) classes.push('is-active');
  if (zone) classes.push(dropClass(zone));
  if (menuOpen) classes.push('has-menu');

  return (
    <>
    <div
      role="treeitem"
      aria-level={row.depth + 1}
      aria-posinset={row.position}
      aria-setsize={row.setSize}
      aria-expanded={row.hasChildren || row.open ? row.open : undefined}
      aria-selected={active}
      aria-label={page.title || 'Untitled'}
      tabIndex={0}
      className={classes.join(' ')}
      style={{ paddingLeft: rowIndent(row) }}
      draggable
      data-page-id={page.id}
      onClick={open}
      onKeyDown={onKeyDown}
      onContextMenu={(event) => {
        event.preventDefault();
        setMenuOpen(true);
      }}
      onDragStart={(event) => {
        event.dataTransfer.setData(PAGE_DRAG_TYPE, page.id);
        event.dataTransfer.effectAllowed = 'move';
      }}
      onDragOver={onDragOver}
      onDragLeave={onDragLeave}
      onDrop={onDrop}
    >
      <button
        type="button"
        className={row.open ? 'tree-toggle is-open' : 'tree-toggle'}
        aria-label={row.open ? 'Collapse' : 'Expand'}
        tabIndex={-1}
        onClick={(event) => {
          event.stopPropagation();
          setExpanded(page.id, !row.open);
        }}
      >
        <ChevronRight size={14} aria-hidden />
      </button>
      <span className="tree-icon" aria-hidden>
        {page.icon ?? <FileText size={15} />}
      </span>
      <span className="tree-title">{page.title || 'Untitled'}</span>
      <span className="tree-actions" onClick={(event) => event.stopPropagation()}>
        <span className="menu-anchor">
          <button
            type="button"
            className="icon-button"
            aria-label="Page actions"
            aria-haspopup="menu"
            aria-expanded={menuOpen}
            onClick={() => setMenuOpen(!menuOpen)}
          >
            <MoreHorizontal size={15} aria-hidden />
          </button>
          {menuOpen && (
            <PageRowMenu page={page} onClose={() => setMenuOpen(false)} onRename={() => setRenaming(true)} />
          )}
        </span>
        <button
          type="button"
          className="icon-button"
          aria-label="Add a page inside"
          title="Add a page inside"
          onClick={() => {
            const id = app.createPage(page.id);
            setExpanded(page.id, true);
            navigate(pageRoute(id));
          }}
        >
          <Plus size={15} aria-hidden />
        </button>
      </span>
    </div>
    {/* Outside the row, so that clicks and keys in the dialog do not reach it. */}
    {renaming && (
      <RenameDialog
        initial={page.title}
        onSubmit={(text) => renamePage(app.store, page.id, text)}
        onClose={() => setRenaming(false)}
      />
    )}
    </>
  );
}
