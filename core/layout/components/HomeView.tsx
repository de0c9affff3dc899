import type { PageRecord } from '../../workspace';
import { useApp, useWorkspaceVersion } from '../../app/components/AppContext';
import { localeSetting } from '../../settings';
import { useSettings } from '../../services';
import { pageRoute } from '../../routes';
import { greeting } from '..';
import { relativeTime, useNow } from '../../ui';

/** The cover strip class of a page card: a built-in gradient, or none. */
export function coverClass(cover: string | null): string {
  const match = cover ? /^gradient:(\d+)$/.exec(cover) : null;
  return match ? `card-cover cover-gradient-${match[1]}` : 'card-cover';
}

function PageCard({ page, now, locale }: { page: PageRecord; now: number; locale: string | undefined }) {
  return (
    <a className="card" href={pageRoute(page.id)}>
      <div className={coverClass(page.cover)} />
      <div className="card-body">
        {page.icon && <span className="card-icon">{page.icon}</span>}
        <div className="card-title">{page.title || 'Untitled'}</div>
        <div className="card-time">{relativeTime(page.updatedAt, now, locale)}</div>
      </div>
    </a>
  );
}

/** The home view: greeting, recently edited pages and favourites. */
export function HomeView() {
  const app = useApp();
  useWorkspaceVersion();
  const prefs = useSettings();
  const now = useNow(30_000);
  const recent = app.store.recent(8);
  const favorites = app.store.favorites();
  return (
    <div className="home">
      <h1>{greeting(new Date(now).getHours(), prefs.name)}</h1>
      <section aria-labelledby="home-recent">
        <h2 id="home-recent">Recently edited</h2>
        {recent.length === 0 ? (
          <p className="muted">No pages yet.</p>
        ) : (
          <div className="cards">
            {recent.map((page) => (
              <PageCard key={page.id} page={page} now={now} locale={localeSetting(prefs)} />
            ))}
          </div>
        )}
      </section>
      {favorites.length > 0 && (
        <section aria-labelledby="home-favorites">
          <h2 id="home-favorites">Favorites</h2>
          <div className="cards">
            {favorites.map((page) => (
              <PageCard key={page.id} page={page} now={now} locale={localeSetting(prefs)} />
            ))}
          </div>
        </section>
      )}
    </div>
  );
}
