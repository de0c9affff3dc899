import { formulaTypeOf, type FormulaDatabase } from '../formulas';
import type { Grouping } from '../schema';
import { compareText, type ComputedValue, type PropertyRecord, type RowRecord } from '../values';
import { NO_VALUE, predefinedGroups, RELATIVE_RANK, storedGroups, valueGroups, type GroupKey } from './groupKeys';
import { locate, rowsAt, type PositionReader, type RowTable } from './RowTable';

/** A group of rows of a view, with its sub-groups when the view has a second grouping. */
export interface Group {
  readonly key: string;
  readonly label: string;
  readonly color?: string;
  readonly rows: readonly RowRecord[];
  readonly hidden: boolean;
  readonly subgroups?: readonly Group[];
}

/** A group as positions of a table's rows, before its rows are listed. */
export interface PositionGroup extends GroupKey {
  readonly positions: readonly number[];
  readonly hidden: boolean;
}

interface Computer {
  value(row: RowRecord, property: PropertyRecord): ComputedValue;
  readonly now: number;
}

interface Collecting extends GroupKey {
  positions: number[];
}

const DATE_TYPES = new Set(['date', 'created_time', 'last_edited_time']);

// How groups are put in order comes from what the property holds, never from what a key looks
// like: option, person and page ids are random and may start with any letter.
function groupOrder(database: FormulaDatabase, property: PropertyRecord, grouping: Grouping): (a: GroupKey, b: GroupKey) => number {
  const type = DATE_TYPES.has(property.type) ? 'date' : formulaTypeOf(database, property);
  const byLabel = (a: GroupKey, b: GroupKey) => compareText(a.label, b.label);
  if (type === 'date') {
    if (grouping.granularity === 'relative') {
      return (a, b) => (RELATIVE_RANK[a.key] ?? -1) - (RELATIVE_RANK[b.key] ?? -1) || byLabel(a, b);
    }
    return (a, b) => (a.key < b.key ? -1 : a.key > b.key ? 1 : 0);
  }
  if (type === 'number') {
    const n = (g: GroupKey) => (g.key.startsWith('n') ? Number(g.key.slice(1)) : NaN);
    return (a, b) => {
      const [x, y] = [n(a), n(b)];
      return Number.isNaN(x) || Number.isNaN(y) ? byLabel(a, b) : x - y;
    };
  }
  return byLabel;
}

// The groups of each row of a table under a grouping, kept with the table: the keys depend on
// the property, and for computed values on the date granularity and number bucket. A row in
// one group also gets the number of its key among the keys met, so collecting rows into
// groups looks up an array slot rather than a key.
class GroupColumn {
  private readonly keys: (readonly GroupKey[] | undefined)[];
  private readonly singles: Int32Array;
  private readonly numbers = new Map<string, number>();

  constructor(
    private readonly rows: readonly RowRecord[],
    private readonly values: PositionReader<ComputedValue>,
    private readonly property: PropertyRecord,
    private readonly buckets: Pick<Grouping, 'granularity' | 'bucket'>,
    private readonly now: number,
  ) {
    this.keys = new Array<readonly GroupKey[] | undefined>(rows.length).fill(undefined);
    this.singles = new Int32Array(rows.length).fill(UNKNOWN);
  }

  /** The groups of the row at a position. */
  keysAt(i: number): readonly GroupKey[] {
    const known = this.keys[i];
    if (known) return known;
    const { property } = this;
    const keys = storedGroups(property, this.rows[i] as RowRecord) ?? valueGroups(property, this.values(i), this.buckets, this.now);
    this.keys[i] = keys;
    return keys;
  }

  /** The number of the one group of the row at a position, or -1 when it is in several. */
  single(i: number): number {
    const known = this.singles[i] as number;
    if (known !== UNKNOWN) return known;
    const keys = this.keysAt(i);
    let n = -1;
    if (keys.length === 1) {
      const key = (keys[0] as GroupKey).key;
      n = this.numbers.get(key) ?? this.numbers.size;
      if (n === this.numbers.size) this.numbers.set(key, n);
    }
    this.singles[i] = n;
    return n;
  }
}

const UNKNOWN = -2;

function groupColumn(table: RowTable, property: PropertyRecord, grouping: Grouping): GroupColumn {
  const { granularity, bucket } = grouping;
  // Relative date buckets are measured from the computer's instant.
  return table.kept(
    property,
    `groups ${granularity ?? ''} ${bucket ?? ''}`,
    () => new GroupColumn(table.rows, table.values(property), property, { granularity, bucket }, table.now),
    granularity === 'relative',
  );
}

/** Positions of a table split into the groups of a grouping; see groupRows. */
export function groupPositions(database: FormulaDatabase, table: RowTable, positions: ArrayLike<number>, grouping: Grouping): PositionGroup[] {
  const property = database.properties.find((p) => p.id === grouping.propertyId);
  if (!property) return [{ key: NO_VALUE, label: 'All', positions: Array.from(positions), hidden: false }];
  const groups = new Map<string, Collecting>();
  const add = (g: GroupKey): Collecting => {
    let group = groups.get(g.key);
    if (!group) groups.set(g.key, (group = { ...g, positions: [] }));
    return group;
  };
  add({ key: NO_VALUE, label: `No ${property.name}` });
  const predefined = predefinedGroups(property);
  predefined.forEach(add);
  const column = groupColumn(table, property, grouping);
  const slots: (Collecting | undefined)[] = [];
  for (let k = 0; k < positions.length; k++) {
    const i = positions[k] as number;
    const n = column.single(i);
    if (n >= 0) (slots[n] ??= add(column.keysAt(i)[0] as GroupKey)).positions.push(i);
    else for (const g of column.keysAt(i)) add(g).positions.push(i);
  }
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
    .filter((g) => !(g.key === NO_VALUE && g.positions.length === 0 && !userOrder.includes(NO_VALUE)))
    .filter((g) => !(grouping.hideEmptyGroups && g.positions.length === 0))
    .map((g) => ({ ...g, hidden: hidden.has(g.key) }));
}

/** A group of positions as the group of rows views are given. */
export function groupOfRows(table: RowTable, { positions, ...key }: PositionGroup): Group {
  return { ...key, rows: rowsAt(table, positions) };
}

/** Splits sorted rows into the groups of a grouping; a row with several values is in several groups. */
export function groupRows(database: FormulaDatabase, rows: readonly RowRecord[], grouping: Grouping, computer: Computer): Group[] {
  const { table, positions } = locate(computer, rows);
  return groupPositions(database, table, positions, grouping).map((g) => groupOfRows(table, g));
}
