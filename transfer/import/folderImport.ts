import { appendHtml } from './appendHtml';
import { csvRecords, databaseFromCsv, type CsvDatabase } from './csvDatabase';
import type { ImportContext } from './ImportContext';
import { baseName, cleanName, folderOf, withoutExtension } from './importPaths';
import { htmlTitle, markdownTitle, pageBody, type PageFileKind } from './pageBody';
import { rewriteResources } from './rewriteResources';

const PAGE_EXTENSIONS: Readonly<Record<PageFileKind, readonly string[]>> = { md: ['md', 'markdown', 'txt'], html: ['html', 'htm'] };
const KIND_NAMES: Readonly<Record<PageFileKind, string>> = { md: 'Markdown', html: 'HTML' };

const depth = (path: string) => path.split('/').length;
const withoutAll = (key: string) => key.replace(/_all$/, '');

// An exporter that writes a database twice keeps the full one as "name_all.csv".
function hasFullCopy(vfs: ReadonlyMap<string, Uint8Array>, path: string): boolean {
  return vfs.has(`${path.slice(0, -4)}_all${path.slice(-4)}`);
}

// The one folder every file sits in, when there is one: it stands for the import's parent itself.
function commonRoot(keys: readonly string[]): string {
  const first = keys[0]?.split('/')[0] ?? '';
  const shared = keys.every((key) => key.includes('/') && key.split('/')[0] === first && key !== first);
  return shared ? `${first}/` : '';
}

interface PageFile {
  readonly path: string;
  /** The path without extension and without the common root folder. */
  readonly key: string;
  readonly text: string;
}

interface Body {
  readonly file: PageFile;
  readonly pageId: string;
  readonly isRow: boolean;
}

/**
 * Imports a tree of Markdown or HTML files with the CSV files among them: every file becomes a
 * page or database at the place its folder gives it, then every body is written, its links to
 * other imported files resolved.
 */
export async function importFolder(context: ImportContext, kind: PageFileKind): Promise<void> {
  const { vfs, workspace, parentId } = context;
  const { store, dbs } = workspace;
  const pagePaths = context.paths(...PAGE_EXTENSIONS[kind]).filter((path) => baseName(path).toLowerCase() !== 'index.html');
  const csvPaths = context.paths('csv').filter((path) => !hasFullCopy(vfs, path));
  if (pagePaths.length === 0 && csvPaths.length === 0) throw new Error(`No ${KIND_NAMES[kind]} or CSV files found.`);
  const root = commonRoot([...pagePaths, ...csvPaths].map((path) => withoutAll(withoutExtension(path))));
  const keyOf = (path: string) => withoutAll(withoutExtension(path)).slice(root.length);

  const folderPages = new Map<string, string>();
  const registered: string[] = [];
  const register = (key: string, id: string) => {
    if (!folderPages.has(key)) folderPages.set(key, id);
    registered.push(id);
  };
  const folderPage = (folder: string): string | null => {
    if (folder === '') return parentId;
    const known = folderPages.get(folder);
    if (known) return known;
    const page = store.createPage({ parentId: folderPage(folderOf(folder)), title: cleanName(baseName(folder)) });
    context.stats.pages++;
    register(folder, page.id);
    return page.id;
  };

  const databases = new Map<string, CsvDatabase>();
  const byDepth = (a: { key: string }, b: { key: string }) => depth(a.key) - depth(b.key);
  for (const { path, key } of csvPaths.map((path) => ({ path, key: keyOf(path) })).sort(byDepth)) {
    const records = csvRecords(context, path);
    if (records.length === 0) {
      context.warn(`${baseName(path)} is empty`);
      continue;
    }
    const db = await databaseFromCsv(context, records, cleanName(baseName(key)), folderPage(folderOf(key)));
    register(key, db.pageId);
    context.pageByPath.set(withoutExtension(path), { id: db.pageId, title: db.name });
    databases.set(key, db);
  }

  const files: PageFile[] = pagePaths
    .map((path) => ({ path, key: withoutExtension(path).slice(root.length), text: context.text(path) }))
    .sort((a, b) => byDepth(a, b) || a.key.localeCompare(b.key));
  const bodies: Body[] = [];
  for (const file of files) {
    const cleanBase = cleanName(baseName(file.key));
    const title = (kind === 'html' ? htmlTitle(file.text) : markdownTitle(file.text)) ?? cleanBase;
    const db = databases.get(folderOf(file.key));
    let pageId: string;
    if (db) {
      const matched = db.rowByTitle.has(title) ? title : db.rowByTitle.has(cleanBase) ? cleanBase : null;
      const row = matched === null ? undefined : db.rowByTitle.get(matched);
      if (matched !== null) db.rowByTitle.delete(matched);
      pageId = row ?? dbs.addRow(db.id, { title, templateId: null, silent: true });
      if (!row) context.stats.pages++;
      // A row's own folder of sub-pages nests under it.
      if (!folderPages.has(file.key)) folderPages.set(file.key, pageId);
    } else {
      const existing = folderPages.get(file.key);
      if (existing) {
        store.updatePage(existing, { title });
        pageId = existing;
      } else {
        pageId = store.createPage({ parentId: folderPage(folderOf(file.key)), title }).id;
        context.stats.pages++;
        register(file.key, pageId);
      }
    }
    context.pageByPath.set(withoutExtension(file.path), { id: pageId, title });
    bodies.push({ file, pageId, isRow: db !== undefined });
  }

  // Every page exists by now, so a link resolves whichever file it points to.
  for (const [done, { file, pageId, isRow }] of bodies.entries()) {
    const title = store.getPage(pageId)?.title ?? '';
    const html = await rewriteResources(context, pageBody(file.text, kind, title, isRow), folderOf(file.path));
    await appendHtml(context, pageId, html);
    await context.step(done + 1, bodies.length);
  }
  const seen = new Set<string>();
  for (const id of registered) {
    if (seen.has(id)) continue;
    seen.add(id);
    if ((store.getPage(id)?.parentId ?? null) === parentId) context.stats.rootIds.push(id);
  }
}
