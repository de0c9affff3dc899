import type { FormulaComputer, FormulaDatabase } from '../formulas';
import type { ViewRecord } from '../schema';
import { valueText, type PropertyRecord, type RowRecord } from '../values';
import { groupRows, type Group } from './groupRows';
import { filterTest } from './matchRule';
import { sortRows } from './sortRows';
import type { TextRanks } from './TextRanks';
import { viewValues, type ValueComputer } from './viewValues';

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

function searched(rows: readonly RowRecord[], properties: readonly PropertyRecord[], computer: ValueComputer, search: string): RowRecord[] {
  const fields = properties.filter((p) => SEARCHED.has(p.type));
  return rows.filter(
    (row) => row.title.toLowerCase().includes(search) || fields.some((p) => valueText(computer.value(row, p)).toLowerCase().includes(search)),
  );
}

/** Runs a view over rows: filter, search, sort, then groups and sub-groups. */
export function queryView(
  database: FormulaDatabase,
  view: ViewRecord,
  rows: readonly RowRecord[],
  computer: FormulaComputer,
  options: QueryOptions = {},
): QueryResult {
  const values = viewValues(computer);
  const test = filterTest(database, view.filter, { computer: values, me: options.me ?? 'me' });
  let kept = view.filter ? rows.filter(test) : [...rows];
  const search = (options.search ?? '').trim().toLowerCase();
  if (search) kept = searched(kept, database.properties, values, search);
  const sorted = sortRows(database, kept, view.sorts, values, options.ranks);
  let groups: Group[] | null = null;
  if (view.groupBy && view.type !== 'calendar' && view.type !== 'chart') {
    const sub = view.subGroupBy && view.subGroupBy.propertyId !== view.groupBy.propertyId ? view.subGroupBy : null;
    groups = groupRows(database, sorted, view.groupBy, values).map((g) =>
      sub ? { ...g, subgroups: groupRows(database, g.rows, sub, values) } : g,
    );
  }
  return { rows: sorted, groups, computer };
}
