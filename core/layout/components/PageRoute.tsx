import { PageView } from '../../../editor/page';

/** The route of a page: the page view, rebuilt whenever the page id changes. */
export function PageRoute({ pageId, blockId }: { pageId: string; blockId: string | null }) {
  return <PageView key={pageId} pageId={pageId} blockId={blockId} />;
}
