import { useCallback, useEffect, useMemo, useState } from 'react';
import type { Editor } from '@tiptap/react';
import '../../../assets/page.css';
import { useApp, useWorkspaceVersion } from '../../../core/app/components/AppContext';
import type { PageRecord } from '../../../core/workspace';
import { navigate } from '../../../core/routes';
import { BlockEditor } from '../../index';
import { installPaletteStyles } from '../../styles/paletteStyles';
import { BodyHandoff } from '../bodyHandoff';
import { hasBodyDoc, isReadOnly, pageClasses, titlePlaceholder, windowTitle } from '../pageState';
import { PAGE_SLOTS } from '../slots';
import { Backlinks } from './Backlinks';
import { useCommentsOpen, useServices } from '../../../core/services';
import { CommentsPanel } from '../../comments/components/CommentsPanel';
import { usePageComments } from '../../comments/components/usePageComments';
import { PageCover } from './PageCover';
import { PageHead } from './PageHead';
import { TitleField } from './TitleField';
import { TrashBanner } from './TrashBanner';
import { usePageDoc } from './usePageDoc';

/** The page fields the header changes; they are the page's look, so they do not touch it. */
type LookPatch = Partial<Pick<PageRecord, 'icon' | 'cover' | 'coverPosition'>>;

/** One page: banners, cover, icon, title, row properties, body, backlinks and comments. */
export function PageView({ pageId, blockId }: { pageId: string; blockId: string | null }) {
  const app = useApp();
  useWorkspaceVersion();
  const page = app.store.getPage(pageId);
  // Built once per page id, as the editor and its block views keep it.
  const host = useMemo(() => app.hostFor(pageId), [app, pageId]);
  const body = usePageDoc(app, pageId, page !== undefined && hasBodyDoc(page));
  const [handoff] = useState(() => new BodyHandoff());
  const { comments: commentsPanel } = useServices();
  const comments = usePageComments(pageId, body?.doc ?? null, commentsPanel);
  const commentsOpen = useCommentsOpen();
  // Only the title the page opened with decides the first focus.
  const [openedEmpty] = useState(() => page?.title === '');
  const title = page ? windowTitle(page) : null;

  useEffect(() => {
    // A page that is not on this device names the window after the app, not after the page before it.
    document.title = title ?? 'Kelpmill';
  }, [title]);
  // Colour covers use the palette, also on pages without a block editor.
  useEffect(() => installPaletteStyles(document), []);

  const onEditor = useCallback(
    (editor: Editor | null) =>
      handoff.attach(
        editor && {
          enterAtStart: (text) => {
            const chain = editor.chain().focus('start');
            (text ? chain.insertContent(text) : chain).run();
            // The focus command moves the focus only at the next frame; keys typed before it
            // would still land in the title.
            editor.view.focus();
          },
        },
      ),
    [handoff],
  );

  if (!page) {
    return (
      <div className="page-missing">
        <p>This page doesn't exist on this device.</p>
        <button type="button" className="button" onClick={() => navigate('#/home')}>
          Go home
        </button>
      </div>
    );
  }

  const readOnly = isReadOnly(page);
  const look = (patch: LookPatch) => app.store.updatePage(pageId, patch, { touch: false });
  const { mapBanner: MapBanner } = PAGE_SLOTS;
  const { Block: Database, RowProperties } = host.databases;

  return (
    <div className="page-frame">
      <article className={pageClasses(page)} data-page-id={page.id}>
        {page.deletedAt !== null && <TrashBanner pageId={page.id} />}
        {MapBanner && <MapBanner page={page} readOnly={readOnly} />}
        <PageCover page={page} host={host} readOnly={readOnly} onChange={look} />
        <div className="page-content">
          <PageHead page={page} readOnly={readOnly} onChange={look} />
          <TitleField
            title={page.title}
            placeholder={titlePlaceholder(page)}
            readOnly={readOnly}
            autoFocus={openedEmpty}
            handoff={handoff}
            onChange={(text) => app.store.updatePage(pageId, { title: text })}
          />
          {(page.rowOf !== null || page.templateOf !== null) && <RowProperties page={page} readOnly={readOnly} />}
          <div className="page-body">
            {page.databaseId !== null ? (
              <Database databaseId={page.databaseId} viewSet="main" editable={!readOnly} fullPage setDatabaseId={() => {}} />
            ) : body ? (
              <BlockEditor
                doc={body.doc}
                ready={body.ready}
                host={host}
                editable={!readOnly}
                focusBlockId={blockId}
                comments={comments}
                onEditor={onEditor}
              />
            ) : (
              <div className="page-loading" aria-busy="true" />
            )}
          </div>
          <Backlinks pageId={page.id} />
        </div>
      </article>
      {commentsOpen && comments && (
        <CommentsPanel
          store={comments.store}
          focus={comments.focus}
          me={host.currentUser()}
          members={host.people()}
          canComment
          onClose={() => commentsPanel.setOpen(false)}
        />
      )}
    </div>
  );
}
