import type { FormulaComputer, FormulaDatabase } from '../formulas';
import type { ViewRecord } from '../schema';
import type { PropertyRecord, RowRecord } from '../values';
import { groupOfRows, groupPositions, type Group } from './groupRows';
import { filterPositions } from './matchRule';
import { rowsAt, tableOf, type RowTable } from './RowTable';
import { sortPositions } from './sortRows';
import type { TextRanks } from './TextRanks';

/** What a query is asked besides the view: the search text, who is looking, and kept text ranks. */
export interface QueryOptions {
  readonly search?: string;
  readonly me?: string;
  /** Collation ranks kept by the caller between queries, which makes text sorts much cheaper. */
  readonly ranks?: TextRanks;
}

/** What a view shows: its rows in order, its groups (or null) and the computer the values came from. */
export interface QueryResult {
  readonly rows: readonly RowRecord[];
  readonly groups: readonly Group[] | null;
  readonly computer: FormulaComputer;
}

const SEARCHED = new Set(['text', 'title', 'url', 'email', 'phone', 'select', 'multi_select', 'status']);

/** The positions whose title, or the text of a searched property, contains the search text (trimmed and lower-cased). */
export function searchPositions(properties: readonly PropertyRecord[], table: RowTable, positions: readonly number[], search: string): number[] {
  const fields = properties.filter((p) => SEARCHED.has(p.type)).map((p) => table.lowerTexts(p));
  const titles = table.kept(null, 'titles', () => {
    const { rows } = table;
    const texts = new Array<string | undefined>(rows.length).fill(undefined);
    return (i: number) => texts[i] ?? (texts[i] = (rows[i] as RowRecord).title.toLowerCase());
  });
  return positions.filter((i) => titles(i).includes(search) || fields.some((text) => text(i).includes(search)));
}

/** Runs a view over rows: filter, search, sort, then groups and sub-groups. */
export function queryView(
  database: FormulaDatabase,
  view: ViewRecord,
  rows: readonly RowRecord[],
  computer: FormulaComputer,
  options: QueryOptions = {},
): QueryResult {
  const table = tableOf(computer, rows);
  let kept = filterPositions(database, table, view.filter, options.me ?? 'me');
  const search = (options.search ?? '').trim().toLowerCase();
  if (search) kept = searchPositions(database.properties, table, kept, search);
  const sorted = sortPositions(database, table, kept, view.sorts, options.ranks);
  let groups: Group[] | null = null;
  if (view.groupBy && view.type !== 'calendar' && view.type !== 'chart') {
    const sub = view.subGroupBy && view.subGroupBy.propertyId !== view.groupBy.propertyId ? view.subGroupBy : null;
    groups = groupPositions(database, table, sorted, view.groupBy).map((g) => {
      const group = groupOfRows(table, g);
      return sub ? { ...group, subgroups: groupPositions(database, table, g.positions, sub).map((s) => groupOfRows(table, s)) } : group;
    });
  }
  return { rows: rowsAt(table, sorted), groups, computer };
}
