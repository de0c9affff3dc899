import { Lock, MessageSquare, PanelLeftOpen, Star } from 'lucide-react';
import { useApp, useWorkspaceVersion } from '../../app/components/AppContext';
import { BUILT_FEATURES } from '../../app/features';
import { localeSetting, sidebarOpenHint, updateSettings } from '../../settings';
import { pageRoute, type Route } from '../../routes';
import { useSettings } from '../../settings/components/useSettings';
import { commentsPanel, relativeTime, toggleFavorite, toggleLock, viewTitle } from '..';
import { PageOptionsMenu } from './PageOptionsMenu';
import { useCommentsOpen } from './useCommentsOpen';
import { useNow } from './useNow';

/** The bar above the current view: sidebar opener, breadcrumb and, on a page, its actions. */
export function TopBar({ route }: { route: Route }) {
  const prefs = useSettings();
  return (
    <header className="topbar">
      {prefs.sidebarCollapsed && (
        <button
          type="button"
          className="icon-button"
          aria-label="Open sidebar"
          title={`Open sidebar (${sidebarOpenHint()})`}
          onClick={() => updateSettings({ sidebarCollapsed: false })}
        >
          <PanelLeftOpen size={16} aria-hidden />
        </button>
      )}
      {route.name === 'page' ? (
        <PageBar pageId={route.id} />
      ) : (
        <nav className="breadcrumb" aria-label="Breadcrumb">
          <span className="crumb">{viewTitle(route.name === 'inbox' || route.name === 'maps' ? route.name : 'home')}</span>
        </nav>
      )}
    </header>
  );
}

function PageBar({ pageId }: { pageId: string }) {
  const app = useApp();
  useWorkspaceVersion();
  const now = useNow(30_000);
  const commentsOpen = useCommentsOpen();
  const page = app.store.getPage(pageId);
  if (!page) return <nav className="breadcrumb" aria-label="Breadcrumb" />;
  const trail = [...app.store.ancestors(pageId), page];
  return (
    <>
      <nav className="breadcrumb" aria-label="Breadcrumb">
        {trail.map((crumb, i) => (
          <span key={crumb.id} style={{ display: 'contents' }}>
            {i > 0 && <span className="sep">/</span>}
            <a href={pageRoute(crumb.id)}>
              {crumb.icon ? `${crumb.icon} ` : ''}
              {crumb.title || 'Untitled'}
            </a>
          </span>
        ))}
      </nav>
      <div className="topbar-actions">
        {BUILT_FEATURES.comments && (
          <button
            type="button"
            className="icon-button"
            aria-pressed={commentsOpen}
            aria-label={commentsOpen ? 'Hide comments' : 'Show comments'}
            title={commentsOpen ? 'Hide comments' : 'Show comments'}
            onClick={() => commentsPanel.setOpen(!commentsOpen)}
          >
            <MessageSquare size={16} aria-hidden />
          </button>
        )}
        {page.locked && (
          <button type="button" className="locked-badge" title="Unlock page" onClick={() => toggleLock(app, pageId)}>
            <Lock size={12} aria-hidden />
            Locked
          </button>
        )}
        <span className="topbar-edited">Edited {relativeTime(page.updatedAt, now, localeSetting())}</span>
        <button
          type="button"
          className="icon-button"
          aria-pressed={page.favorite}
          aria-label={page.favorite ? 'Remove from favorites' : 'Add to favorites'}
          title={page.favorite ? 'Remove from favorites' : 'Add to favorites'}
          onClick={() => toggleFavorite(app, pageId)}
        >
          <Star size={16} aria-hidden fill={page.favorite ? 'currentColor' : 'none'} />
        </button>
        <PageOptionsMenu page={page} />
      </div>
    </>
  );
}
