import type { PageRecord, WorkspaceStore } from '../workspace';

/** The label of the top-level destination. */
export const TOP_LEVEL = 'Top level (Private)';

/** How many pages the dialog offers at most. */
const LIMIT = 40;

/** A place the Move dialog offers. */
export interface MoveDestination {
  /** The new parent; null for the top level. */
  readonly id: string | null;
  readonly title: string;
  readonly icon: string | null;
  /** The destination's ancestors' titles joined by " / ", empty at the top. */
  readonly path: string;
}

/** What the Move dialog reads of the workspace. */
export interface MoveSource {
  readonly store: Pick<WorkspaceStore, 'getPage' | 'recent' | 'ancestors' | 'isDescendant'>;
  /** The fuzzy title matcher. */
  search(query: string, limit?: number): PageRecord[];
}

/** The title a page is shown with. */
export function titleOf(page: Pick<PageRecord, 'title'>): string {
  return page.title || 'Untitled';
}

/** Whether any of the pages is a database row, which the dialog does not move. */
export function includesRow(store: Pick<WorkspaceStore, 'getPage'>, pageIds: readonly string[]): boolean {
  return pageIds.some((id) => (store.getPage(id)?.rowOf ?? null) !== null);
}

/** The search field's placeholder. */
export function movePlaceholder(store: Pick<WorkspaceStore, 'getPage'>, pageIds: readonly string[]): string {
  const [only] = pageIds;
  if (pageIds.length === 1 && only !== undefined) {
    const page = store.getPage(only);
    return `Move “${page ? titleOf(page) : 'Untitled'}” to…`;
  }
  return `Move ${pageIds.length} pages to…`;
}

/**
 * The destinations in order: the top level, then the fuzzy matches of a non-empty query or
 * the recently edited pages, leaving out the moved pages and everything below them, rows,
 * database host pages and locked pages.
 */
export function moveDestinations(source: MoveSource, pageIds: readonly string[], query: string): MoveDestination[] {
  const { store } = source;
  const text = query.trim();
  const candidates = text === '' ? store.recent(LIMIT) : source.search(text, LIMIT);
  const allowed = candidates.filter(
    (page) =>
      !page.locked &&
      page.rowOf === null &&
      page.databaseId === null &&
      !pageIds.some((moved) => page.id === moved || store.isDescendant(page.id, moved)),
  );
  return [
    { id: null, title: TOP_LEVEL, icon: null, path: '' },
    ...allowed.map((page) => ({
      id: page.id,
      title: titleOf(page),
      icon: page.icon,
      path: store
        .ancestors(page.id)
        .map((ancestor) => titleOf(ancestor))
        .join(' / '),
    })),
  ];
}

/** Moves every page last under the destination, in one transaction, and returns the toast that reports it. */
export function movePagesTo(
  store: Pick<WorkspaceStore, 'movePages'>,
  pageIds: readonly string[],
  destination: MoveDestination,
): string {
  store.movePages(pageIds, destination.id);
  return `Moved to ${destination.title}`;
}
