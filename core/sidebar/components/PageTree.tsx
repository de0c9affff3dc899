import { memo, useMemo, useState, type DragEvent, type KeyboardEvent } from 'react';
import { ChevronRight, Database, FileText, MoreHorizontal, Plus } from 'lucide-react';
import { IconButton } from '../../ui';
import type { PageRecord } from '../../workspace';
import { useApp } from '../../app/components/AppContext';
import { navigate, pageRoute } from '../../routes';
import type { SettingsStore } from '../../settings';
import { useServices, useSetting } from '../../services';
import { useStore } from '../../state';
import { dropClass, dropPage, dropZoneAt, PAGE_DRAG_TYPE, type DropZone } from '../dropZone';
import { TreeRowCache, rowIndent, toggledExpanded, type PageRow } from '../treeRows';
import { renamePage } from '../rename';
import { PageRowMenu } from './PageRowMenu';
import { RenameDialog } from './RenameDialog';

/** Moves the focus to the tree row `step` rows away from `row`, staying put at either end. */
function focusNextRow(row: HTMLElement, step: 1 | -1): void {
  const tree = row.closest('[role="tree"]');
  if (!tree) return;
  const rows = Array.from(tree.querySelectorAll<HTMLElement>('[role="treeitem"]'));
  rows[rows.indexOf(row) + step]?.focus();
}

/** Marks a page open or closed in the `expanded` setting. */
export function setExpanded(settings: SettingsStore, id: string, open: boolean): void {
  const { expanded } = settings.get();
  if ((expanded[id] === true) !== open) settings.update({ expanded: toggledExpanded(expanded, id, open) });
}

function carriesPage(event: DragEvent): boolean {
  return event.dataTransfer.types.includes(PAGE_DRAG_TYPE);
}

function zoneOf(event: DragEvent): DropZone {
  const rect = event.currentTarget.getBoundingClientRect();
  return dropZoneAt(event.clientY - rect.top, rect.height);
}

/** What a row does with a page dragged over it; the same functions for every row and render. */
interface RowDrag {
  over(event: DragEvent<HTMLDivElement>, pageId: string): void;
  leave(event: DragEvent<HTMLDivElement>): void;
  drop(event: DragEvent<HTMLDivElement>, target: PageRecord): void;
}

/**
 * The page tree of the sidebar: open branches, drag and drop, keyboard and the row menu. It
 * follows the workspace itself, and a row re-renders only when its record or place changed.
 */
export const PageTree = memo(function PageTree({ activeId }: { activeId: string | null }) {
  const app = useApp();
  const { settings, toasts } = useServices();
  const version = useStore(app.store);
  const expanded = useSetting('expanded');
  const [hover, setHover] = useState<{ id: string; zone: DropZone } | null>(null);
  const [cache] = useState(() => new TreeRowCache());
  // Read again at each version of the workspace; the cache keeps what did not change.
  // eslint-disable-next-line react-hooks/exhaustive-deps -- the version stands for the store's content
  const rows = useMemo(() => cache.rows(app.store, expanded), [cache, app.store, version, expanded]);

  const drag = useMemo<RowDrag>(
    () => ({
      over(event, pageId) {
        if (!carriesPage(event)) return;
        event.preventDefault();
        event.dataTransfer.dropEffect = 'move';
        const zone = zoneOf(event);
        setHover((current) => (current?.id === pageId && current.zone === zone ? current : { id: pageId, zone }));
      },
      leave(event) {
        if (!event.currentTarget.contains(event.relatedTarget as Node | null)) setHover(null);
      },
      drop(event, target) {
        if (!carriesPage(event)) return;
        event.preventDefault();
        setHover(null);
        const dragged = event.dataTransfer.getData(PAGE_DRAG_TYPE);
        const zone = zoneOf(event);
        if (!dragged) return;
        const outcome = dropPage(app.store, dragged, target.id, zone);
        if (outcome === 'refused') toasts.show("A page can't be moved inside itself");
        else if (outcome === 'moved' && zone === 'inside') setExpanded(settings, target.id, true);
      },
    }),
    [app.store, settings, toasts],
  );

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
            drag={drag}
          />
        ),
      )}
    </div>
  );
});

const TreeItem = memo(function TreeItem({
  row,
  active,
  zone,
  drag,
}: {
  row: PageRow;
  active: boolean;
  zone: DropZone | null;
  drag: RowDrag;
}) {
  const app = useApp();
  const { settings } = useServices();
  const [menuOpen, setMenuOpen] = useState(false);
  const [renaming, setRenaming] = useState(false);
  const { page } = row;
  const open = () => navigate(pageRoute(page.id));

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.target !== event.currentTarget) return;
    if (event.key === 'Enter') open();
    else if (event.key === 'ArrowRight' && row.hasChildren) setExpanded(settings, page.id, true);
    else if (event.key === 'ArrowLeft') setExpanded(settings, page.id, false);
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
      onDragOver={(event) => drag.over(event, page.id)}
      onDragLeave={(event) => drag.leave(event)}
      onDrop={(event) => drag.drop(event, page)}
    >
      <button
        type="button"
        className={row.open ? 'tree-toggle is-open' : 'tree-toggle'}
        aria-label={row.open ? 'Collapse' : 'Expand'}
        tabIndex={-1}
        onClick={(event) => {
          event.stopPropagation();
          setExpanded(settings, page.id, !row.open);
        }}
      >
        <ChevronRight size={14} aria-hidden />
      </button>
      <span className="tree-icon" aria-hidden>
        {page.icon ?? (page.databaseId !== null ? <Database size={15} /> : <FileText size={15} />)}
      </span>
      <span className="tree-title">{page.title || 'Untitled'}</span>
      <span className="tree-actions" onClick={(event) => event.stopPropagation()}>
        <span className="menu-anchor">
          <IconButton
            label="Page actions"
            hasPopup="menu"
            expanded={menuOpen}
            onClick={() => setMenuOpen(!menuOpen)}
          >
            <MoreHorizontal size={15} aria-hidden />
          </IconButton>
          {menuOpen && (
            <PageRowMenu page={page} onClose={() => setMenuOpen(false)} onRename={() => setRenaming(true)} />
          )}
        </span>
        <IconButton
          label="Add a page inside"
          onClick={() => {
            const id = app.createPage(page.id);
            setExpanded(settings, page.id, true);
            navigate(pageRoute(id));
          }}
        >
          <Plus size={15} aria-hidden />
        </IconButton>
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
});
