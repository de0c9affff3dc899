import type { PageRecord } from './pageRecord';

/**
 * The pages a page hangs under: its parent and, for a database's rows and templates, the
 * database's host page (a template may have no parent at all). Trashing collects along these.
 */
function ownersOf(page: PageRecord, hostOf: ReadonlyMap<string, string>): string[] {
  const owners = page.parentId === null ? [] : [page.parentId];
  const database = page.rowOf ?? page.templateOf;
  const host = database === null ? undefined : hostOf.get(database);
  if (host !== undefined && host !== page.parentId) owners.push(host);
  return owners;
}

/** Database id → host page id, over the given pages. */
function hostsOf(pages: Iterable<PageRecord>): Map<string, string> {
  const hosts = new Map<string, string>();
  for (const page of pages) if (page.databaseId !== null) hosts.set(page.databaseId, page.id);
  return hosts;
}

/**
 * The tops of deletions: pages in Trash none of whose owners went to Trash in the same
 * action (owner absent, live, or trashed at another moment). Keeps the given order.
 */
export function trashTops(trash: readonly PageRecord[], getPage: (id: string) => PageRecord | undefined): PageRecord[] {
  const hosts = hostsOf(trash);
  return trash.filter((page) =>
    ownersOf(page, hosts).every((owner) => getPage(owner)?.deletedAt !== page.deletedAt),
  );
}

/**
 * The ids that restoring a page brings back: the page and every page in Trash below it that
 * was trashed in the same action (same `deletedAt`). Pages trashed earlier stay in Trash.
 */
export function restoreSet(trash: readonly PageRecord[], id: string): string[] {
  const top = trash.find((page) => page.id === id);
  if (!top) return [];
  const together = trash.filter((page) => page.deletedAt === top.deletedAt);
  const hosts = hostsOf(together);
  const set = new Set([id]);
  // Repeat until nothing joins: a page joins once one of its owners is in the set.
  for (let grew = true; grew; ) {
    grew = false;
    for (const page of together) {
      if (set.has(page.id) || !ownersOf(page, hosts).some((owner) => set.has(owner))) continue;
      set.add(page.id);
      grew = true;
    }
  }
  return [...set];
}
