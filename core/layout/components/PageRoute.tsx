import { lazy, Suspense } from 'react';
import { PageView } from '../../../editor/page';
import { useApp, useWorkspaceVersion } from '../../app/components/AppContext';

// The map view is its own module, loaded the first time a map is shown.
const MapView = lazy(() => import('../../../maps/view/components/MapView'));

/** The route of a page: the map view for a neural map, else the page view, rebuilt whenever the page id changes. */
export function PageRoute({ pageId, blockId }: { pageId: string; blockId: string | null }) {
  const app = useApp();
  useWorkspaceVersion();
  if (app.store.getPage(pageId)?.kind === 'neuralMap') {
    return (
      <Suspense fallback={<div className="page-loading" aria-busy="true" />}>
        <MapView key={pageId} pageId={pageId} blockId={blockId} />
      </Suspense>
    );
  }
  return <PageView key={pageId} pageId={pageId} blockId={blockId} />;
}
