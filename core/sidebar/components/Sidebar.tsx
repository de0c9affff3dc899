import { Home, Inbox, PanelLeftClose, Plus, Search, Trash2 } from 'lucide-react';
import type { PageRecord } from '../../workspace';
import { useApp, useWorkspaceVersion } from '../../app/components/AppContext';
import { shortcutLabel, updateSettings } from '../../settings';
import { useSettings } from '../../settings/components/useSettings';
import { navigate, pageRoute } from '../../routes';
import { useRoute } from '../../routes/components/useRoute';
import { effectiveShortcut, openDialog } from '../../shell';

function PageLink({ page, active }: { page: PageRecord; active: boolean }) {
  return (
    <a className={active ? 'sidebar-item is-active' : 'sidebar-item'} href={pageRoute(page.id)}>
      <span aria-hidden>{page.icon ?? '📄'}</span>
      <span>{page.title || 'Untitled'}</span>
    </a>
  );
}

/** The sidebar in its simple form: navigation, favourites and the top-level pages. */
export function Sidebar() {
  const app = useApp();
  useWorkspaceVersion();
  const prefs = useSettings();
  const route = useRoute();
  const current = route.name === 'page' ? route.id : null;
  const unread = app.store.unreadCount();
  const favorites = app.store.favorites();
  const pages = app.store.children(null);
  const toggleLabel = shortcutLabel(effectiveShortcut('toggleSidebar', prefs.keymap));
  return (
    <aside className="sidebar" aria-label="Sidebar" style={{ width: prefs.sidebarWidth }}>
      <div className="sidebar-head">
        <span className="workspace-name">{app.store.name}</span>
        <button
          type="button"
          className="icon-button"
          aria-label="Close sidebar"
          title={`Close sidebar (${toggleLabel})`}
          onClick={() => updateSettings({ sidebarCollapsed: true })}
        >
          <PanelLeftClose size={16} aria-hidden />
        </button>
      </div>
      <nav className="sidebar-section">
        <button type="button" className="sidebar-item" onClick={() => openDialog({ kind: 'search', mode: 'search' })}>
          <Search size={16} aria-hidden /> Search
        </button>
        <a className={route.name === 'home' ? 'sidebar-item is-active' : 'sidebar-item'} href="#/home">
          <Home size={16} aria-hidden /> Home
        </a>
        <a className={route.name === 'inbox' ? 'sidebar-item is-active' : 'sidebar-item'} href="#/inbox">
          <Inbox size={16} aria-hidden /> Inbox
          {unread > 0 && <span className="badge">{unread}</span>}
        </a>
      </nav>
      <div className="sidebar-pages">
        {favorites.length > 0 && (
          <div className="sidebar-section">
            <div className="sidebar-label">Favorites</div>
            {favorites.map((page) => (
              <PageLink key={page.id} page={page} active={page.id === current} />
            ))}
          </div>
        )}
        <div className="sidebar-section">
          <div className="sidebar-label">Private</div>
          {pages.map((page) => (
            <PageLink key={page.id} page={page} active={page.id === current} />
          ))}
          <button type="button" className="sidebar-item muted" onClick={() => navigate(pageRoute(app.createPage(null)))}>
            <Plus size={16} aria-hidden /> Add a page
          </button>
        </div>
      </div>
      <div className="sidebar-section">
        <button type="button" className="sidebar-item" onClick={() => openDialog({ kind: 'trash' })}>
          <Trash2 size={16} aria-hidden /> Trash
        </button>
      </div>
    </aside>
  );
}
