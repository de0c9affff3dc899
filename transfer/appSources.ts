import type { DocRegistry } from '../core/storage';
import type { WorkspaceStore } from '../core/workspace';
import type { FileStore } from '../files';
import { fragmentToBlocks } from '../core/blocks';
import type { ExportSources } from './exportPages';

/** The open workspace as far as exports read it. */
export interface ExportWorkspace {
  readonly store: WorkspaceStore;
  readonly registry: DocRegistry;
  readonly files: Pick<FileStore, 'storedFile' | 'resolveFile'>;
}

/**
 * What an export reads from the open workspace. Databases are written through the
 * database export once the database store offers one; until then database blocks and
 * pages export without their tables.
 */
export function appExportSources(app: ExportWorkspace): ExportSources {
  const { store, registry, files } = app;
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
    inlineDatabases: () => [],
    loadBlocks: (id) => blocksOf(`page:${id}`),
    loadSynced: (id) => blocksOf(`synced:${id}`),
    storedFile: (src) => files.storedFile(src),
    databaseTable: () => null,
    databaseCsv: () => null,
    rowProperties: () => [],
  };
}
