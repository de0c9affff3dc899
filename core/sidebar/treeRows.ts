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

/** Whether two rows show the same thing: the same record at the same place and state. */
function sameRow(a: TreeRow, b: TreeRow): boolean {
  if (a.kind === 'empty' || b.kind === 'empty') {
    return a.kind === b.kind && a.depth === b.depth && (a as EmptyRow).parentId === (b as EmptyRow).parentId;
  }
  return (
    a.page === b.page &&
    a.depth === b.depth &&
    a.open === b.open &&
    a.hasChildren === b.hasChildren &&
    a.position === b.position &&
    a.setSize === b.setSize
  );
}

/**
 * Keeps the row objects of the last flattening that are unchanged, so a view can skip the rows
 * whose record and place stayed the same.
 */
export class TreeRowCache {
  private last = new Map<string, TreeRow>();

  /** The rows of the tree, each the same object as last time when nothing about it changed. */
  rows(store: Pick<WorkspaceStore, 'children'>, expanded: Readonly<Record<string, boolean>>): TreeRow[] {
    const next = new Map<string, TreeRow>();
    const rows = treeRows(store, expanded).map((row) => {
      const key = row.kind === 'page' ? row.page.id : `empty:${row.parentId}`;
      const old = this.last.get(key);
      const kept = old && sameRow(old, row) ? old : row;
      next.set(key, kept);
      return kept;
    });
    this.last = next;
    return rows;
  }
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
