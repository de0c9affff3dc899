import { useRef, useState, type PointerEvent as ReactPointerEvent } from 'react';
import {
  Brain,
  FileText,
  Home,
  Import,
  Inbox,
  Keyboard,
  LayoutTemplate,
  PanelLeftClose,
  Plus,
  Search,
  Settings as SettingsIcon,
  SquarePen,
  Trash2,
} from 'lucide-react';
import { IconButton } from '../../ui';
import '../../../assets/sidebar.css';
import { useApp, useWorkspaceVersion } from '../../app/components/AppContext';
import { navigate, pageRoute } from '../../routes';
import { useRoute } from '../../routes/components/useRoute';
import { shortcutLabel, effectiveShortcut, type ShortcutId } from '../../settings';
import { useServices, useSettings } from '../../services';
import { DEFAULT_SIDEBAR_WIDTH, resizedWidth } from '../sidebarWidth';
import { titleOf } from '../moveTargets';
import { PageTree } from './PageTree';
import { WorkspaceButton } from './WorkspaceMenu';

/** The sidebar: workspace, navigation, favourites, the page tree, tools, and its resize handle. */
export function Sidebar() {
  const app = useApp();
  const { settings, dialogs } = useServices();
  const openDialog = dialogs.open;
  useWorkspaceVersion();
  const prefs = useSettings();
  const route = useRoute();
  const [dragWidth, setDragWidth] = useState<number | null>(null);
  const activeId = route.name === 'page' ? route.id : null;
  const hint = (id: ShortcutId) => shortcutLabel(effectiveShortcut(id, prefs.keymap));
  const newPage = (parentId: string | null) => navigate(pageRoute(app.createPage(parentId)));
  const favorites = app.store.favorites();
  const unread = app.store.unreadCount();

  return (
    <aside className="sidebar" aria-label="Sidebar" style={{ width: dragWidth ?? prefs.sidebarWidth }}>
      <div className="sidebar-head">
        <WorkspaceButton />
        <IconButton
          label="Close sidebar"
          title={`Close sidebar (${hint('toggleSidebar')})`}
          onClick={() => settings.update({ sidebarCollapsed: true })}
        >
          <PanelLeftClose size={16} aria-hidden />
        </IconButton>
        <IconButton
          label="New page"
          title={`New page (${hint('newPage')})`}
          onClick={() => newPage(null)}
        >
          <SquarePen size={16} aria-hidden />
        </IconButton>
      </div>

      <nav className="sidebar-section" aria-label="Navigation">
        <button type="button" className="sidebar-item" onClick={() => openDialog({ kind: 'search', mode: 'search' })}>
          <Search size={16} aria-hidden />
          Search
          <span className="sidebar-hint">{hint('search')}</span>
        </button>
        <a className={route.name === 'home' ? 'sidebar-item is-active' : 'sidebar-item'} href="#/home">
          <Home size={16} aria-hidden />
          Home
        </a>
        <a className={route.name === 'inbox' ? 'sidebar-item is-active' : 'sidebar-item'} href="#/inbox">
          <Inbox size={16} aria-hidden />
          Inbox
          {unread > 0 && (
            <span className="badge" aria-label={`${unread} unread`}>
              {unread}
            </span>
          )}
        </a>
        <a className={route.name === 'maps' ? 'sidebar-item is-active' : 'sidebar-item'} href="#/maps">
          <Brain size={16} aria-hidden />
          Neural Maps
        </a>
        <button type="button" className="sidebar-item" onClick={() => openDialog({ kind: 'settings' })}>
          <SettingsIcon size={16} aria-hidden />
          Settings
        </button>
      </nav>

      <div className="sidebar-pages">
        {favorites.length > 0 && (
          <section className="sidebar-section" aria-label="Favorites">
            <div className="sidebar-label">Favorites</div>
            {favorites.map((page) => (
              <a
                key={page.id}
                className={page.id === activeId ? 'sidebar-item is-active' : 'sidebar-item'}
                href={pageRoute(page.id)}
              >
                <span className="tree-icon" aria-hidden>
                  {page.icon ?? <FileText size={15} />}
                </span>
                <span className="tree-title">{titleOf(page)}</span>
              </a>
            ))}
          </section>
        )}

        <section className="sidebar-section" aria-label="Private">
          <div className="sidebar-label sidebar-label-row">
            Private
            <IconButton
              label="Add a page"
              onClick={() => newPage(null)}
            >
              <Plus size={14} aria-hidden />
            </IconButton>
          </div>
          <PageTree activeId={activeId} />
        </section>

        <section className="sidebar-section" aria-label="Tools">
          <button type="button" className="sidebar-item" onClick={() => openDialog({ kind: 'templates', parentId: null })}>
            <LayoutTemplate size={16} aria-hidden />
            Templates
          </button>
          <button type="button" className="sidebar-item" onClick={() => openDialog({ kind: 'import', parentId: null })}>
            <Import size={16} aria-hidden />
            Import
          </button>
          <button type="button" className="sidebar-item" onClick={() => openDialog({ kind: 'trash' })}>
            <Trash2 size={16} aria-hidden />
            Trash
          </button>
        </section>
      </div>

      <div className="sidebar-foot">
        <button type="button" className="sidebar-item" onClick={() => newPage(null)}>
          <Plus size={16} aria-hidden />
          New page
        </button>
        <IconButton
          label="Keyboard shortcuts"
          onClick={() => openDialog({ kind: 'shortcuts' })}
        >
          <Keyboard size={16} aria-hidden />
        </IconButton>
      </div>

      <ResizeHandle width={prefs.sidebarWidth} onDrag={setDragWidth} />
    </aside>
  );
}

/** The sidebar's right edge: dragging sets the width, a double click puts back the default. */
function ResizeHandle({ width, onDrag }: { width: number; onDrag: (width: number | null) => void }) {
  const { settings } = useServices();
  const start = useRef<{ x: number; width: number } | null>(null);
  const widthAt = (event: ReactPointerEvent) =>
    start.current ? resizedWidth(start.current.width, event.clientX - start.current.x) : width;
  return (
    <div
      className="sidebar-resize"
      role="separator"
      aria-orientation="vertical"
      aria-label="Resize sidebar"
      aria-valuenow={width}
      onPointerDown={(event) => {
        event.preventDefault();
        event.currentTarget.setPointerCapture(event.pointerId);
        start.current = { x: event.clientX, width };
      }}
      onPointerMove={(event) => {
        if (start.current) onDrag(widthAt(event));
      }}
      onPointerUp={(event) => {
        if (!start.current) return;
        // The width is stored once, when the drag ends; while dragging only the view follows.
        settings.update({ sidebarWidth: widthAt(event) });
        start.current = null;
        onDrag(null);
      }}
      onDoubleClick={() => settings.update({ sidebarWidth: DEFAULT_SIDEBAR_WIDTH })}
    />
  );
}
