import { useEffect, useState, useSyncExternalStore, type ReactNode } from 'react';
import type * as Y from 'yjs';
import { useApp, useWorkspaceVersion } from '../../app/components/AppContext';
import { fragmentToBlocks, type Block } from '../../blocks';
import { navigate, pageRoute } from '../../routes';
import type { AppController } from '../../app/AppController';

/** How long after its creation a page counts as fresh and opens before its stored state is in. */
export const FRESH_MS = 10_000;

/** Whether the current actor created the page moments ago, so typing can start before it loads. */
export function isFresh(app: AppController, pageId: string, now: number): boolean {
  const page = app.store.getPage(pageId);
  return (
    !!page &&
    page.createdBy === app.store.actor &&
    now - page.createdAt < FRESH_MS &&
    page.templateOf === null &&
    page.rowOf === null
  );
}

/** Borrows a page's document while the page is shown and keeps its watcher running. */
function usePageDoc(app: AppController, pageId: string, wanted: boolean): Y.Doc | null {
  const [doc, setDoc] = useState<Y.Doc | null>(null);
  useEffect(() => {
    if (!wanted) return;
    const handle = app.registry.acquire(`page:${pageId}`);
    let stop: (() => void) | null = null;
    let live = true;
    const use = (usable: Y.Doc) => {
      if (!live) return;
      stop = app.watchPage(pageId, usable);
      setDoc(usable);
    };
    if (isFresh(app, pageId, Date.now())) use(handle.doc);
    else void handle.ready.then(use, () => {});
    return () => {
      live = false;
      stop?.();
      handle.release();
      setDoc(null);
    };
  }, [app, pageId, wanted]);
  return doc;
}

// The blocks last read from each shown document, dropped whenever the document changes.
const readBlocks = new WeakMap<Y.Doc, readonly Block[]>();

function blocksOf(doc: Y.Doc): readonly Block[] {
  let blocks = readBlocks.get(doc);
  if (!blocks) {
    blocks = fragmentToBlocks(doc.getXmlFragment('content'));
    readBlocks.set(doc, blocks);
  }
  return blocks;
}

/** The blocks of a body, re-read after every change of its document. */
function useBlocks(doc: Y.Doc): readonly Block[] {
  return useSyncExternalStore(
    (listener) => {
      const onUpdate = () => {
        readBlocks.delete(doc);
        listener();
      };
      doc.on('update', onUpdate);
      return () => doc.off('update', onUpdate);
    },
    () => blocksOf(doc),
  );
}

function renderRuns(blocks: readonly Block[] | undefined): ReactNode {
  return blocks?.map((block, i) => {
    if (block.type !== 'text') return <BlockView key={i} block={block} />;
    let node: ReactNode = block.text;
    for (const mark of block.marks ?? []) {
      if (mark.type === 'code') node = <code>{node}</code>;
      else if (mark.type === 'bold') node = <strong>{node}</strong>;
      else if (mark.type === 'italic') node = <em>{node}</em>;
    }
    return <span key={i}>{node}</span>;
  });
}

function BlockView({ block }: { block: Block }) {
  const app = useApp();
  const attrs = block.attrs ?? {};
  switch (block.type) {
    case 'paragraph':
      return <p>{renderRuns(block.content)}</p>;
    case 'heading':
      return attrs.level === 1 ? <h1>{renderRuns(block.content)}</h1> : attrs.level === 3 ? <h3>{renderRuns(block.content)}</h3> : <h2>{renderRuns(block.content)}</h2>;
    case 'bulletList':
    case 'taskList':
      return <ul className={block.type === 'taskList' ? 'task-list' : undefined}>{renderRuns(block.content)}</ul>;
    case 'orderedList':
      return <ol>{renderRuns(block.content)}</ol>;
    case 'listItem':
      return <li>{renderRuns(block.content)}</li>;
    case 'taskItem':
      return (
        <li className="task-item">
          <input type="checkbox" checked={attrs.checked === true} readOnly aria-label="Done" />
          <div>{renderRuns(block.content)}</div>
        </li>
      );
    case 'callout':
      return (
        <div className="callout">
          <span aria-hidden>{typeof attrs.icon === 'string' ? attrs.icon : '💡'}</span>
          <div>{renderRuns(block.content)}</div>
        </div>
      );
    case 'pageBlock': {
      const target = typeof attrs.pageId === 'string' ? app.store.getPage(attrs.pageId) : undefined;
      if (!target) return null;
      return (
        <a className="page-block" href={pageRoute(target.id)}>
          {target.icon ? `${target.icon} ` : ''}
          {target.title || 'Untitled'}
        </a>
      );
    }
    default:
      return <div>{renderRuns(block.content)}</div>;
  }
}

function Body({ doc }: { doc: Y.Doc }) {
  const blocks = useBlocks(doc);
  return <div className="page-body">{renderRuns(blocks)}</div>;
}

/**
 * The page route in its simple form: it borrows the page's document, runs its watcher
 * and shows the title and a read-only view of the body. The page view with its editor
 * takes its place here.
 */
export function PageRoute({ pageId }: { pageId: string; blockId: string | null }) {
  const app = useApp();
  useWorkspaceVersion();
  const page = app.store.getPage(pageId);
  const hostsDatabase = page?.databaseId != null;
  const doc = usePageDoc(app, pageId, page !== undefined && !hostsDatabase);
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
      {doc ? <Body doc={doc} /> : <div className="page-loading" aria-busy="true" />}
    </article>
  );
}
