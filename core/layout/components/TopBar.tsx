import { Lock, MessageSquare, PanelLeftOpen, Star } from 'lucide-react';
import { useApp, usePageActions, useWorkspaceVersion } from '../../app/components/AppContext';
import { BUILT_FEATURES } from '../../host';
import { localeSetting, sidebarOpenHint } from '../../settings';
import { pageRoute, type Route } from '../../routes';
import { useCommentsOpen, useServices, useSettings } from '../../services';
import { relativeTime, useNow, IconButton } from '../../ui';
import { toggleFavorite, toggleLock } from '../../app';
import { viewTitle } from '..';
import { PageOptionsMenu } from './PageOptionsMenu';

/** The bar above the current view: sidebar opener, breadcrumb and, on a page, its actions. */
export function TopBar({ route }: { route: Route }) {
  const { settings } = useServices();
  const prefs = useSettings();
  return (
    <header className="topbar">
      {prefs.sidebarCollapsed && (
        <IconButton
          label="Open sidebar"
          title={`Open sidebar (${sidebarOpenHint()})`}
          onClick={() => settings.update({ sidebarCollapsed: false })}
        >
          <PanelLeftOpen size={16} aria-hidden />
        </IconButton>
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
  const actions = usePageActions();
  const { comments } = useServices();
  const prefs = useSettings();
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
          <IconButton
            pressed={commentsOpen}
            label={commentsOpen ? 'Hide comments' : 'Show comments'}
            onClick={() => comments.setOpen(!commentsOpen)}
          >
            <MessageSquare size={16} aria-hidden />
          </IconButton>
        )}
        {page.locked && (
          <button type="button" className="locked-badge" title="Unlock page" onClick={() => toggleLock(actions, pageId)}>
            <Lock size={12} aria-hidden />
            Locked
          </button>
        )}
        <span className="topbar-edited">Edited {relativeTime(page.updatedAt, now, localeSetting(prefs))}</span>
        <IconButton
          pressed={page.favorite}
          label={page.favorite ? 'Remove from favorites' : 'Add to favorites'}
          onClick={() => toggleFavorite(actions, pageId)}
        >
          <Star size={16} aria-hidden fill={page.favorite ? 'currentColor' : 'none'} />
        </IconButton>
        <PageOptionsMenu page={page} />
      </div>
    </>
  );
}
