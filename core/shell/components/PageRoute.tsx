import { useEffect, useMemo, useState } from 'react';
import type * as Y from 'yjs';
import { useApp, useWorkspaceVersion } from '../../app/components/AppContext';
import { navigate } from '../../routes';
import { BlockEditor } from '../../../editor';
import type { AppController } from '../../app/AppController';
import { isFresh } from '../../app/freshPage';

interface PageDoc {
  readonly doc: Y.Doc;
  /** Settles once the stored state is in; a fresh page is shown before that. */
  readonly ready: Promise<unknown>;
}

/** Borrows a page's document while the page is shown and keeps its watcher running. */
function usePageDoc(app: AppController, pageId: string, wanted: boolean): PageDoc | null {
  const [pageDoc, setPageDoc] = useState<PageDoc | null>(null);
  useEffect(() => {
    if (!wanted) return;
    const handle = app.registry.acquire(`page:${pageId}`);
    let stop: (() => void) | null = null;
    let live = true;
    const use = (usable: Y.Doc) => {
      if (!live) return;
      stop = app.watchPage(pageId, usable);
      setPageDoc({ doc: usable, ready: handle.ready });
    };
    if (isFresh(app, pageId, Date.now())) use(handle.doc);
    else void handle.ready.then(use, () => {});
    return () => {
      live = false;
      stop?.();
      handle.release();
      setPageDoc(null);
    };
  }, [app, pageId, wanted]);
  return pageDoc;
}

/**
 * The page route in its simple form: it borrows the page's document, runs its watcher and
 * shows the title and the block editor of the body. The full page view takes its place here.
 */
export function PageRoute({ pageId, blockId }: { pageId: string; blockId: string | null }) {
  const app = useApp();
  useWorkspaceVersion();
  const page = app.store.getPage(pageId);
  const hostsDatabase = page?.databaseId != null;
  const pageDoc = usePageDoc(app, pageId, page !== undefined && !hostsDatabase);
  // One host per page id, kept while the page stays shown.
  const host = useMemo(() => app.hostFor(pageId), [app, pageId]);
  const title = page?.title || 'Untitled';
  const icon = page?.icon;
  useEffect(() => {
    if (page) document.title = icon ? `${icon} ${title}` : title;
  }, [page, icon, title]);
  if (!page) {
    return (
      <div className="view page-missing">
        <p>This page doesn't exist on this device.</p>
        <button type="button" onClick={() => navigate('#/home')}>
          Go home
        </button>
      </div>
    );
  }
  return (
    <article className="view page">
      {icon && <div className="page-icon">{icon}</div>}
      <h1 className="page-title">{title}</h1>
      {pageDoc ? (
        <div className="page-body">
          <BlockEditor
            doc={pageDoc.doc}
            host={host}
            editable={!page.locked && page.deletedAt === null}
            ready={pageDoc.ready}
            focusBlockId={blockId}
          />
        </div>
      ) : (
        <div className="page-loading" aria-busy="true" />
      )}
    </article>
  );
}
