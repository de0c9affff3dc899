import type { Group, QueryResult } from '../query';
import type { RowRecord } from '../values';

/** Rows drawn before "Load more". */
export const FIRST_ROWS = 50;
/** Rows added by each "Load more". */
export const MORE_ROWS = 100;

/** A group heading line: level 0 for a group, 1 for a sub-group. */
export interface HeadingLine {
  readonly kind: 'heading';
  /** The collapse key: the group's key, or "<group key>/<sub-group key>". */
  readonly key: string;
  readonly level: 0 | 1;
  readonly group: Group;
  readonly groupKey: string;
  readonly subGroupKey: string | null;
  readonly collapsed: boolean;
}

/** A row line, with the group and sub-group it is drawn in. */
export interface RowLine {
  readonly kind: 'row';
  readonly row: RowRecord;
  readonly groupKey: string | null;
  readonly subGroupKey: string | null;
}

/** One line of a table body. */
export type TableLine = HeadingLine | RowLine;

/** The lines of a table body and how many rows are left for "Load more". */
export interface TableLines {
  readonly lines: readonly TableLine[];
  readonly more: number;
}

const rowLine = (row: RowRecord, groupKey: string | null, subGroupKey: string | null): RowLine => ({
  kind: 'row',
  row,
  groupKey,
  subGroupKey,
});

/**
 * The body lines of a query result: without grouping the first `limit` rows; with grouping every
 * shown group's heading, then unless collapsed its shown sub-groups (each a heading and its rows)
 * or its rows, all of them.
 */
export function tableLines(result: Pick<QueryResult, 'rows' | 'groups'>, collapsed: ReadonlySet<string>, limit: number): TableLines {
  if (!result.groups) {
    const shown = result.rows.slice(0, Math.max(0, limit));
    return { lines: shown.map((row) => rowLine(row, null, null)), more: result.rows.length - shown.length };
  }
  const lines: TableLine[] = [];
  for (const group of result.groups) {
    if (group.hidden) continue;
    const closed = collapsed.has(group.key);
    lines.push({ kind: 'heading', key: group.key, level: 0, group, groupKey: group.key, subGroupKey: null, collapsed: closed });
    if (closed) continue;
    if (!group.subgroups) {
      for (const row of group.rows) lines.push(rowLine(row, group.key, null));
      continue;
    }
    for (const sub of group.subgroups) {
      if (sub.hidden) continue;
      const key = `${group.key}/${sub.key}`;
      const subClosed = collapsed.has(key);
      lines.push({ kind: 'heading', key, level: 1, group: sub, groupKey: group.key, subGroupKey: sub.key, collapsed: subClosed });
      if (!subClosed) for (const row of sub.rows) lines.push(rowLine(row, group.key, sub.key));
    }
  }
  return { lines, more: 0 };
}


/**
 * A line's id, unique among the lines (a row with several values is drawn in several groups);
 * the body's elements carry it. Worked out when asked, so long tables make no string per line.
 */
export function lineId(line: TableLine): string {
  if (line.kind === 'heading') return `h:${line.key}`;
  return line.groupKey === null ? `r:${line.row.id}` : `r:${line.groupKey}/${line.subGroupKey ?? ''}/${line.row.id}`;
}
