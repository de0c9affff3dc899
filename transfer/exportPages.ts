import { zipSync } from 'fflate';
import type { Block } from '../core/blocks';
import type { StoredFileRecord } from '../files';
import { csvText } from './csv';
import { fileName } from '../files';
import type { DatabaseTable, ExportContext } from './exportContext';
import { exportSet, relativePath, type ExportEntry, type ExportTree } from './exportSet';
import { htmlPage } from './html';
import { markdownPage, type PropertyLines } from './markdown';

/** Everything an export reads: the tree, page bodies, synced content, stored files and databases. */
export interface ExportSources extends ExportTree {
  loadBlocks(pageId: string): Promise<readonly Block[]>;
  loadSynced(syncedId: string): Promise<readonly Block[]>;
  storedFile(src: string): Promise<StoredFileRecord | null>;
  /** A database block's table for its view set, or null when the database does not exist. */
  databaseTable(databaseId: string, viewSet: string): DatabaseTable | null;
  /** A database's own table as CSV cells, already guarded for spreadsheets; null when it does not exist. */
  databaseCsv(databaseId: string): readonly (readonly string[])[] | null;
  /** A row page's properties with their export texts, in property order. */
  rowProperties(pageId: string): PropertyLines;
}

/** The formats a page can be written in. */
export type ExportFormat = 'markdown' | 'html';

/** A file ready to download. */
export interface ExportFile {
  readonly name: string;
  readonly type: string;
  readonly bytes: Uint8Array;
  /** How many pages it holds. */
  readonly pages: number;
}

/** A file placed into an export as it is. */
export interface ExtraFile {
  readonly path: string;
  readonly bytes: Uint8Array;
}

const encoder = new TextEncoder();

/**
 * Writes pages (with their sub-pages, records and files when recursive) as Markdown or
 * HTML: one file when that is all there is, else a ZIP whose folders mirror the tree and
 * whose links between pages are relative paths.
 */
export async function exportPages(
  sources: ExportSources,
  ids: readonly string[],
  format: ExportFormat,
  recursive: boolean,
  archiveName: string,
  extraFiles: readonly ExtraFile[] = [],
): Promise<ExportFile> {
  const set = exportSet(sources, ids, recursive);
  const bodies = new Map<string, readonly Block[]>();
  for (const { page } of set) if (!page.databaseId) bodies.set(page.id, await sources.loadBlocks(page.id));
  const synced = await loadSynced(sources, [...bodies.values()]);
  const files = await collectFiles(sources, [...bodies.values(), ...synced.values()]);

  const extension = format === 'markdown' ? '.md' : '.html';
  const output = new Map<string, string>();
  for (const { page, path } of set) output.set(page.id, path + (page.databaseId ? '.csv' : extension));

  const written: [string, Uint8Array][] = extraFiles.map((file) => [file.path, file.bytes]);
  for (const [, file] of files) written.push([file.path, file.bytes]);
  for (const entry of set) {
    const path = output.get(entry.page.id)!;
    written.push([path, encoder.encode(writePage(sources, entry, path, format, { bodies, synced, files, output }))]);
  }

  if (written.length === 1 && extraFiles.length === 0 && files.size === 0) {
    const [path, bytes] = written[0]!;
    const type = path.endsWith('.csv') ? 'text/csv' : format === 'markdown' ? 'text/markdown' : 'text/html';
    return { name: path.split('/').pop()!, type, bytes, pages: 1 };
  }
  const archive = zipSync(Object.fromEntries(written), { level: 6 });
  return { name: `${fileName(archiveName)}.zip`, type: 'application/zip', bytes: archive, pages: set.length };
}

interface Loaded {
  readonly bodies: ReadonlyMap<string, readonly Block[]>;
  readonly synced: ReadonlyMap<string, readonly Block[]>;
  readonly files: ReadonlyMap<string, { readonly path: string; readonly bytes: Uint8Array }>;
  readonly output: ReadonlyMap<string, string>;
}

function writePage(sources: ExportSources, { page }: ExportEntry, path: string, format: ExportFormat, loaded: Loaded): string {
  if (page.databaseId) return csvText(sources.databaseCsv(page.databaseId) ?? []);
  const context: ExportContext = {
    pageLink: (id) => {
      const target = sources.page(id);
      if (!target) return null;
      const to = loaded.output.get(id);
      return { title: target.title || 'Untitled', href: to ? relativePath(path, to) : '#' };
    },
    fileUrl: (src) => {
      const file = loaded.files.get(src);
      return file ? relativePath(path, file.path) : src;
    },
    database: (databaseId, viewSet) => {
      const table = sources.databaseTable(databaseId, viewSet);
      if (!table) return null;
      const host = [...loaded.output.entries()].find(([id]) => sources.page(id)?.databaseId === databaseId);
      return host ? { ...table, href: relativePath(path, host[1]) } : { name: table.name, rows: table.rows };
    },
    synced: (id) => loaded.synced.get(id) ?? [],
  };
  const blocks = loaded.bodies.get(page.id) ?? [];
  const properties = sources.rowProperties(page.id);
  return format === 'markdown'
    ? markdownPage(page.title, blocks, context, properties)
    : htmlPage({ title: page.title, icon: page.icon, properties }, blocks, context);
}

/** Every block under the given lists, children included, without recursion. */
export function* everyBlock(lists: readonly (readonly Block[])[]): Generator<Block> {
  const stack: Block[] = lists.flatMap((list) => [...list]);
  while (stack.length > 0) {
    const block = stack.pop()!;
    yield block;
    if (block.content) stack.push(...block.content);
  }
}

/** The content of every synced block reachable from the bodies, synced blocks inside synced blocks included. */
export async function loadSynced(
  sources: Pick<ExportSources, 'loadSynced'>, bodies: readonly (readonly Block[])[]): Promise<Map<string, readonly Block[]>> {
  const loaded = new Map<string, readonly Block[]>();
  let pending = bodies;
  while (pending.length > 0) {
    const next: (readonly Block[])[] = [];
    for (const block of everyBlock(pending)) {
      const id = block.type === 'syncedBlock' ? block.attrs?.syncedId : null;
      if (typeof id !== 'string' || id === '' || loaded.has(id)) continue;
      const content = await sources.loadSynced(id);
      loaded.set(id, content);
      next.push(content);
    }
    pending = next;
  }
  return loaded;
}

async function collectFiles(
  sources: ExportSources,
  lists: readonly (readonly Block[])[],
): Promise<Map<string, { readonly path: string; readonly bytes: Uint8Array }>> {
  const files = new Map<string, { readonly path: string; readonly bytes: Uint8Array }>();
  for (const block of everyBlock(lists)) {
    const src = block.type === 'media' ? block.attrs?.src : null;
    if (typeof src !== 'string' || !src.startsWith('local:') || files.has(src)) continue;
    const record = await sources.storedFile(src);
    if (!record) continue;
    const path = `files/${src.slice('local:'.length, 'local:'.length + 8)}-${fileName(record.name, 'file')}`;
    files.set(src, { path, bytes: new Uint8Array(await record.blob.arrayBuffer()) });
  }
  return files;
}
