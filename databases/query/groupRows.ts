import { formulaTypeOf, type FormulaDatabase } from '../formulas';
import type { Grouping } from '../schema';
import { compareText, type ComputedValue, type PropertyRecord, type RowRecord } from '../values';
import { groupsOfRow, NO_VALUE, predefinedGroups, RELATIVE_RANK, type GroupKey } from './groupKeys';

/** A group of rows of a view, with its sub-groups when the view has a second grouping. */
export interface Group {
  readonly key: string;
  readonly label: string;
  readonly color?: string;
  readonly rows: readonly RowRecord[];
  readonly hidden: boolean;
  readonly subgroups?: readonly Group[];
}

interface Computer {
  value(row: RowRecord, property: PropertyRecord): ComputedValue;
  readonly now: number;
}

interface Collecting extends GroupKey {
  rows: RowRecord[];
}

const DATE_TYPES = new Set(['date', 'created_time', 'last_edited_time']);

// How groups are put in order comes from what the property holds, never from what a key looks
// like: option, person and page ids are random and may start with any letter.
function groupOrder(database: FormulaDatabase, property: PropertyRecord, grouping: Grouping): (a: Collecting, b: Collecting) => number {
  const type = DATE_TYPES.has(property.type) ? 'date' : formulaTypeOf(database, property);
  const byLabel = (a: Collecting, b: Collecting) => compareText(a.label, b.label);
  if (type === 'date') {
    if (grouping.granularity === 'relative') {
      return (a, b) => (RELATIVE_RANK[a.key] ?? -1) - (RELATIVE_RANK[b.key] ?? -1) || byLabel(a, b);
    }
    return (a, b) => (a.key < b.key ? -1 : a.key > b.key ? 1 : 0);
  }
  if (type === 'number') {
    const n = (g: Collecting) => (g.key.startsWith('n') ? Number(g.key.slice(1)) : NaN);
    return (a, b) => {
      const [x, y] = [n(a), n(b)];
      return Number.isNaN(x) || Number.isNaN(y) ? byLabel(a, b) : x - y;
    };
  }
  return byLabel;
}

/** Splits sorted rows into the groups of a grouping; a row with several values is in several groups. */
export function groupRows(database: FormulaDatabase, rows: readonly RowRecord[], grouping: Grouping, computer: Computer): Group[] {
  const property = database.properties.find((p) => p.id === grouping.propertyId);
  if (!property) return [{ key: NO_VALUE, label: 'All', rows: [...rows], hidden: false }];
  const groups = new Map<string, Collecting>();
  const add = (g: GroupKey): Collecting => {
    let group = groups.get(g.key);
    if (!group) groups.set(g.key, (group = { ...g, rows: [] }));
    return group;
  };
  add({ key: NO_VALUE, label: `No ${property.name}` });
  const predefined = predefinedGroups(property);
  predefined.forEach(add);
  for (const row of rows) for (const g of groupsOfRow(property, row, grouping, computer)) add(g).rows.push(row);
  let list = [...groups.values()];
  const sort = grouping.sort;
  if (predefined.length === 0 || sort === 'asc' || sort === 'desc') {
    const order = groupOrder(database, property, grouping);
    const sign = sort === 'desc' ? -1 : 1;
    const none = list.filter((g) => g.key === NO_VALUE);
    list = [...none, ...list.filter((g) => g.key !== NO_VALUE).sort((a, b) => order(a, b) * sign)];
  }
  const userOrder = grouping.order ?? [];
  if (userOrder.length > 0 && sort !== 'asc' && sort !== 'desc') {
    const position = new Map(userOrder.map((key, i) => [key, i]));
    list = list
      .map((g, i) => ({ g, i, p: position.get(g.key) ?? Infinity }))
      .sort((a, b) => a.p - b.p || a.i - b.i)
      .map(({ g }) => g);
  }
  const hidden = new Set(grouping.hidden ?? []);
  return list
    .filter((g) => !(g.key === NO_VALUE && g.rows.length === 0 && !userOrder.includes(NO_VALUE)))
    .filter((g) => !(grouping.hideEmptyGroups && g.rows.length === 0))
    .map((g) => ({ ...g, hidden: hidden.has(g.key) }));
}
