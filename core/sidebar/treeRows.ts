import type { PageRecord, WorkspaceStore } from '../workspace';

/** One page of the flattened sidebar tree. */
export interface PageRow {
  readonly kind: 'page';
  readonly page: PageRecord;
  readonly depth: number;
  readonly open: boolean;
  readonly hasChildren: boolean;
  /** 1-based place among its siblings. */
  readonly position: number;
  readonly setSize: number;
}

/** The "No pages inside" row after an open page without children. */
export interface EmptyRow {
  readonly kind: 'empty';
  readonly parentId: string;
  /** The depth of the open page it belongs to. */
  readonly depth: number;
}

/** A row of the sidebar tree, in display order. */
export type TreeRow = PageRow | EmptyRow;

/**
 * Flattens the page tree into display rows: the top-level pages and, below each page marked
 * open in `expanded`, its children, recursively. Rows, templates and Trash live in lists of
 * their own, so they never show here.
 */
export function treeRows(
  store: Pick<WorkspaceStore, 'children'>,
  expanded: Readonly<Record<string, boolean>>,
): TreeRow[] {
  const rows: TreeRow[] = [];
  const visit = (siblings: readonly PageRecord[], depth: number): void => {
    siblings.forEach((page, index) => {
      const children = store.children(page.id);
      const open = expanded[page.id] === true;
      rows.push({
        kind: 'page',
        page,
        depth,
        open,
        hasChildren: children.length > 0,
        position: index + 1,
        setSize: siblings.length,
      });
      if (!open) return;
      if (children.length === 0) rows.push({ kind: 'empty', parentId: page.id, depth });
      else visit(children, depth + 1);
    });
  };
  visit(store.children(null), 0);
  return rows;
}

/** The left indent of a row in pixels. */
export function rowIndent(row: TreeRow): number {
  return row.kind === 'page' ? 8 + 12 * row.depth : 30 + 12 * row.depth;
}

/** The `expanded` setting with one page's entry flipped (closed entries are dropped). */
export function toggledExpanded(
  expanded: Readonly<Record<string, boolean>>,
  id: string,
  open = expanded[id] !== true,
): Record<string, boolean> {
  const next = { ...expanded };
  if (open) next[id] = true;
  else delete next[id];
  return next;
}
