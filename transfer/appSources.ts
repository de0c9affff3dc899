import type { AppController } from '../core/app/AppController';
import { fragmentToBlocks } from '../core/blocks';
import { settings } from '../core/settings';
import { databaseCsvRows, databaseRows, rowPropertyLines } from './databaseTables';
import type { ExportSources } from './exportPages';

/** What an export reads from the open workspace: pages, bodies, files and databases. */
export function appExportSources(app: AppController): ExportSources {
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
    databaseTable: (databaseId, viewSet) => databaseRows(dbs, databaseId, viewSet, settings().dbViews[`${databaseId}:${viewSet}`], undefined, me),
    databaseCsv: (databaseId) => databaseCsvRows(dbs, databaseId, me),
    rowProperties: (pageId) => rowPropertyLines(dbs, pageId),
  };
}
