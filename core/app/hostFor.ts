import * as Y from 'yjs';
import type { PageRecord } from '../workspace';
import { appendBlocks, extractReferences } from '../blocks';
import { localeSetting, settings } from '../settings';
import { absoluteLink, navigate, pageRoute } from '../routes';
import { commentsPanel, toast } from '../shell';
import { DatabaseBlock } from '../../databases/block';
import type { AppController } from './AppController';
import type { EditorHost, PageSummary } from './EditorHost';
import { BUILT_FEATURES } from './features';

// Summaries follow their records, so an unchanged page gives the same summary object.
const summaries = new WeakMap<PageRecord, PageSummary>();

/** The summary of a page record, the same object while the record is unchanged. */
export function summaryOf(page: PageRecord): PageSummary {
  let summary = summaries.get(page);
  if (!summary) {
    summary = Object.freeze({ id: page.id, title: page.title, icon: page.icon, isDatabase: page.databaseId !== null });
    summaries.set(page, summary);
  }
  return summary;
}

/** Builds the services an editor of one page asks of the workspace. */
export function buildEditorHost(app: AppController, pageId: string): EditorHost {
  const { store, registry } = app;
  return {
    pageId,
    features: BUILT_FEATURES,
    getPage: (id) => {
      const page = store.getPage(id);
      return page ? summaryOf(page) : undefined;
    },
    subscribe: (listener) => store.subscribe(listener),
    getVersion: () => store.getVersion(),
    ancestors: (id) => store.ancestors(id).map(summaryOf),
    searchPages: (query, limit = 10) => app.search(query, limit).map(summaryOf),
    createPage: (parentId, title = '') => app.createPage(parentId, title),
    openPage: (id, blockId) => navigate(pageRoute(id, blockId)),
    people: () => [{ id: 'me', name: settings().name || 'You' }],
    currentUser: () => ({ id: 'me', name: settings().name || 'You' }),
    locale: () => localeSetting(),
    uploadFile: (file) => app.files.uploadFile(file),
    resolveFile: (src) => app.files.resolveFile(src),
    holdFile: (src) => app.files.hold(src),
    // Link previews need a server, which this edition never has.
    unfurl: async () => null,
    acquireSyncedDoc: (syncedId) => registry.acquire(`synced:${syncedId}`),
    moveBlocksToPage: async (targetId, blocks) => {
      await registry.with(`page:${targetId}`, (doc) => {
        const fragment = doc.getXmlFragment('content');
        doc.transact(() => {
          // A page holding nothing but its empty first line takes the blocks in that line's place.
          const only = fragment.length === 1 ? fragment.get(0) : null;
          if (only instanceof Y.XmlElement && only.nodeName === 'paragraph' && only.length === 0) fragment.delete(0, 1);
          appendBlocks(fragment, blocks);
        });
        store.applyDerived(targetId, extractReferences(fragment), { touch: true });
      });
    },
    blockLink: (id, blockId) => absoluteLink(window.location, id, blockId),
    notify: (message) => toast(message),
    presence: () => null,
    comments: {
      onSelection: (range, quote) => commentsPanel.request({ pageId, kind: 'text', range, quote }),
      onBlock: (blockId) => commentsPanel.request({ pageId, kind: 'block', blockId }),
    },
    databases: {
      Block: DatabaseBlock,
      createInline: (view) => app.dbs.create({ hostPageId: pageId, parentId: pageId, inline: true, view }).id,
      createFullPage: (view) => app.dbs.create({ parentId: pageId, inline: false, view }).hostPageId,
    },
  };
}
