import { fileName } from '../files';

/** What the export set needs to know of one page. */
export interface ExportPage {
  readonly id: string;
  readonly title: string;
  readonly icon: string | null;
  /** Set when the page is a database's own page. */
  readonly databaseId: string | null;
}

/** The page tree as the export walks it. */
export interface ExportTree {
  page(id: string): ExportPage | null;
  /** Child pages in tree order. */
  children(id: string): readonly string[];
  /** The record pages of a database, in order. */
  records(databaseId: string): readonly string[];
  /** The inline databases a page hosts, with their names. */
  inlineDatabases(pageId: string): readonly { readonly id: string; readonly name: string }[];
}

/** One page of an export with the path it is written at, without extension. */
export interface ExportEntry {
  readonly page: ExportPage;
  readonly path: string;
}

/**
 * The pages to export, each with a path whose folders mirror the tree; names that repeat in
 * a folder (ignoring case) get " 2", " 3", … A page met twice is written once.
 */
export function exportSet(tree: ExportTree, ids: readonly string[], recursive: boolean): ExportEntry[] {
  const entries: ExportEntry[] = [];
  const seen = new Set<string>();
  const used = new Map<string, Set<string>>();

  const claim = (folder: string, title: string): string => {
    const names = used.get(folder) ?? new Set<string>();
    used.set(folder, names);
    const base = fileName(title);
    let name = base;
    for (let n = 2; names.has(name.toLowerCase()); n += 1) name = `${base} ${n}`;
    names.add(name.toLowerCase());
    return folder === '' ? name : `${folder}/${name}`;
  };

  // Walked with an explicit stack, so a deep tree cannot overflow the call stack.
  const visit = (id: string, folder: string) => {
    const stack: (readonly [string, string])[] = [[id, folder]];
    while (stack.length > 0) {
      const [pageId, at] = stack.pop()!;
      const page = tree.page(pageId);
      if (!page || seen.has(pageId)) continue;
      seen.add(pageId);
      const path = claim(at, page.title);
      entries.push({ page, path });
      if (!recursive) continue;
      const next: (readonly [string, string])[] = [];
      if (page.databaseId) for (const record of tree.records(page.databaseId)) next.push([record, path]);
      for (const child of tree.children(pageId)) next.push([child, path]);
      for (const database of tree.inlineDatabases(pageId)) {
        const inner = `${path}/${fileName(database.name, 'Database')}`;
        for (const record of tree.records(database.id)) next.push([record, inner]);
      }
      for (let at2 = next.length - 1; at2 >= 0; at2 -= 1) stack.push(next[at2]!);
    }
  };

  for (const id of ids) visit(id, '');
  return entries;
}

/** The path from file `from` to file `to`, both "/"-separated, as a relative link. */
export function relativePath(from: string, to: string): string {
  const folders = from.split('/').slice(0, -1);
  const target = to.split('/');
  let same = 0;
  while (same < folders.length && same < target.length - 1 && folders[same] === target[same]) same += 1;
  const path = [...folders.slice(same).map(() => '..'), ...target.slice(same)].join('/');
  return path === '' ? to : path;
}
