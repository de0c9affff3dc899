import type { DocRegistry } from '../core/storage';
import type { WorkspaceStore } from '../core/workspace';
import type { FileStore } from '../files';
import { fragmentToBlocks } from '../core/blocks';
import type { Services } from '../core/services';
import type { DatabaseStore } from '../databases/store';
import { databaseCsvRows, databaseRows, rowPropertyLines } from './databaseTables';
import type { ExportSources } from './exportPages';

/** The open workspace as far as exports read it. */
export interface ExportWorkspace {
  readonly store: WorkspaceStore;
  readonly registry: DocRegistry;
  readonly files: Pick<FileStore, 'storedFile' | 'resolveFile'>;
  readonly dbs: DatabaseStore;
  readonly services: Pick<Services, 'settings'>;
}

/** What an export reads from the open workspace: pages, bodies, files and databases. */
export function appExportSources(app: ExportWorkspace): ExportSources {
  const { store, registry, files, dbs } = app;
  const me = store.actor;
  const live = (id: string) => {
    const page = store.getPage(id);
    return page && page.deletedAt === null ? page : null;
  };
  const blocksOf = (name: string) => registry.with(name, (doc) => fragmentToBlocks(doc.getXmlFragment('content')));
  return {
    page: (id) => {
      const page = live(id);
      return page ? { id, title: page.title, icon: page.icon, databaseId: page.databaseId } : null;
    },
    children: (id) => store.children(id).flatMap((page) => (live(page.id) ? [page.id] : [])),
    records: (databaseId) => store.rows(databaseId).flatMap((page) => (live(page.id) ? [page.id] : [])),
    inlineDatabases: (pageId) =>
      dbs
        .databases()
        .filter((database) => database.inline && !database.detached && database.hostPageId === pageId)
        .map((database) => ({ id: database.id, name: database.name })),
    loadBlocks: (id) => blocksOf(`page:${id}`),
    loadSynced: (id) => blocksOf(`synced:${id}`),
    storedFile: (src) => files.storedFile(src),
    databaseTable: (databaseId, viewSet) => databaseRows(dbs, databaseId, viewSet, app.services.settings.get().dbViews[`${databaseId}:${viewSet}`], undefined, me),
    databaseCsv: (databaseId) => databaseCsvRows(dbs, databaseId, me),
    rowProperties: (pageId) => rowPropertyLines(dbs, pageId),
  };
}
