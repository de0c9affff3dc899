import { useApp, useWorkspaceVersion } from '../../app/components/AppContext';
import { navigate, pageRoute } from '../../routes';

/** The maps route: the workspace's neural maps, newest edit first, and a button for a new one. */
export function MapsHome() {
  const app = useApp();
  useWorkspaceVersion();
  const maps = app.store
    .allPages()
    .filter((page) => page.kind === 'neuralMap' && page.deletedAt === null)
    .sort((a, b) => b.updatedAt - a.updatedAt);
  const create = () => {
    const page = app.store.createPage({ title: '', kind: 'neuralMap' });
    navigate(pageRoute(page.id));
  };
  return (
    <div className="view maps-home">
      <h1>Neural Maps</h1>
      <button type="button" className="button primary" onClick={create}>
        New map
      </button>
      {maps.length === 0 ? (
        <p className="muted">No maps yet.</p>
      ) : (
        <ul className="maps-list">
          {maps.map((page) => (
            <li key={page.id}>
              <a href={pageRoute(page.id)}>{page.title || 'Untitled map'}</a>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
