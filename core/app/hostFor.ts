import * as Y from 'yjs';
import type { PageRecord } from '../workspace';
import { appendBlocks, extractReferences } from '../blocks';
import type { DocRegistry } from '../storage';
import type { WorkspaceStore } from '../workspace';
import { localeSetting, type SettingsStore } from '../settings';
import { absoluteLink, navigate, pageRoute } from '../routes';
import type { CommentsPanelState, ToastStore } from '../services';
import type { FileStore } from '../../files';
import type { DatabaseComponents } from '../../databases/block';
import { BUILT_LAYOUTS } from '../../databases/frame';
import type { DatabaseStore } from '../../databases/store';
import { BUILT_FEATURES, type EditorHost, type PageSummary } from '../host';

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

/** What an editor's host is built from. */
export interface HostSources {
  readonly store: WorkspaceStore;
  readonly registry: DocRegistry;
  readonly dbs: Pick<DatabaseStore, 'create'>;
  readonly settings: SettingsStore;
  readonly toasts: ToastStore;
  readonly comments: CommentsPanelState;
  readonly files: Pick<FileStore, 'uploadFile' | 'resolveFile' | 'hold'>;
  /** The database frame and row properties, bound to the application's services. */
  readonly databaseViews: DatabaseComponents;
  /** The fuzzy title matcher of the page pickers. */
  searchPages(query: string, limit?: number): readonly PageRecord[];
  /** Creates a page the way every new page is made. */
  createPage(parentId: string | null, title?: string): string;
}

/** Builds the services an editor of one page asks of the workspace. */
export function buildEditorHost(sources: HostSources, pageId: string): EditorHost {
  const { store, registry, dbs, settings, toasts, comments, files } = sources;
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
    searchPages: (query, limit = 10) => sources.searchPages(query, limit).map(summaryOf),
    createPage: (parentId, title = '') => sources.createPage(parentId, title),
    openPage: (id, blockId) => navigate(pageRoute(id, blockId)),
    people: () => [{ id: 'me', name: settings.get().name || 'You' }],
    currentUser: () => ({ id: 'me', name: settings.get().name || 'You' }),
    locale: () => localeSetting(settings.get()),
    uploadFile: (file) => files.uploadFile(file),
    resolveFile: (src) => files.resolveFile(src),
    holdFile: (src) => files.hold(src),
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
    notify: (message) => toasts.show(message),
    presence: () => null,
    comments: {
      onSelection: (range, quote) => comments.request({ pageId, kind: 'text', range, quote }),
      onBlock: (blockId) => comments.request({ pageId, kind: 'block', blockId }),
    },
    databases: {
      Block: sources.databaseViews.Block,
      RowProperties: sources.databaseViews.RowProperties,
      layouts: BUILT_LAYOUTS,
      createInline: (view) => dbs.create({ hostPageId: pageId, parentId: pageId, inline: true, view }).id,
      createFullPage: (view) => dbs.create({ parentId: pageId, inline: false, view }).hostPageId,
    },
  };
}
