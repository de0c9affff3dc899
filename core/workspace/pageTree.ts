import type { PageRecord } from './pageRecord';

/** Children of every page by parent id, with or without the pages in Trash. */
export function childrenByParent(pages: Iterable<PageRecord>, withTrash: boolean): Map<string, PageRecord[]> {
  const byParent = new Map<string, PageRecord[]>();
  for (const page of pages) {
    if (page.parentId === null || (!withTrash && page.deletedAt !== null)) continue;
    const siblings = byParent.get(page.parentId);
    if (siblings) siblings.push(page);
    else byParent.set(page.parentId, [page]);
  }
  return byParent;
}

/** The given pages and, repeatedly, the pages `below` each of them, every page once; unknown ids are skipped. */
export function collectPages(
  ids: readonly string[],
  getPage: (id: string) => PageRecord | undefined,
  below: (page: PageRecord) => readonly PageRecord[],
): PageRecord[] {
  const seen = new Set<string>();
  const queue = ids.flatMap((id) => getPage(id) ?? []);
  const collected: PageRecord[] = [];
  for (let i = 0; i < queue.length; i++) {
    const page = queue[i]!;
    if (seen.has(page.id)) continue;
    seen.add(page.id);
    collected.push(page);
    queue.push(...below(page));
  }
  return collected;
}

/** From the top level down to the parent of `id`, stopping at a missing parent or a cycle. */
export function ancestorsOf(id: string, getPage: (id: string) => PageRecord | undefined): PageRecord[] {
  const found: PageRecord[] = [];
  const seen = new Set([id]);
  let parentId = getPage(id)?.parentId ?? null;
  while (parentId !== null && !seen.has(parentId)) {
    const parent = getPage(parentId);
    if (!parent) break;
    seen.add(parentId);
    found.push(parent);
    parentId = parent.parentId;
  }
  return found.reverse();
}
