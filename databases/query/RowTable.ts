import { propertyValue, valueText, type ComputedValue, type PropertyRecord, type RowRecord, type ValueLookups } from '../values';
import type { ValueComputer } from './viewValues';

// A cell not read yet; no computed value is this symbol.
const UNREAD = Symbol('unread');

/** Reads one property of the rows of a table by position. */
export type PositionReader<T> = (position: number) => T;

// Properties whose computed value is the row's own stored value read through the property
// record alone: it stays the same while the row record and the property record do, whatever
// else the workspace changes.
const ROW_LOCAL: ReadonlySet<string> = new Set([
  'title', 'text', 'url', 'email', 'phone', 'number', 'checkbox', 'select', 'status', 'multi_select', 'date', 'files',
  'created_time', 'last_edited_time', 'unique_id',
]);

// Row-local values never read other rows or persons.
const NO_LOOKUPS: ValueLookups = { person: () => undefined, row: () => undefined };

// The readers and kept things of one source of values, made on first request and kept by
// property record, so a property record replaced by a schema edit is read afresh.
class Columns {
  private readonly readers = new WeakMap<PropertyRecord, PositionReader<ComputedValue>>();
  private readonly lowered = new WeakMap<PropertyRecord, PositionReader<string>>();
  private readonly derived = new WeakMap<PropertyRecord, Map<string, unknown>>();
  private readonly unowned = new Map<string, unknown>();

  constructor(
    private readonly rows: readonly RowRecord[],
    private readonly read: (row: RowRecord, property: PropertyRecord) => ComputedValue,
  ) {}

  values(property: PropertyRecord): PositionReader<ComputedValue> {
    let reader = this.readers.get(property);
    if (!reader) {
      const column = new Array<ComputedValue | typeof UNREAD>(this.rows.length).fill(UNREAD);
      const { rows, read } = this;
      reader = (i) => {
        const v = column[i] as ComputedValue | typeof UNREAD;
        if (v !== UNREAD) return v;
        return (column[i] = read(rows[i] as RowRecord, property));
      };
      this.readers.set(property, reader);
    }
    return reader;
  }

  lowerTexts(property: PropertyRecord): PositionReader<string> {
    let reader = this.lowered.get(property);
    if (!reader) {
      const texts = new Array<string | undefined>(this.rows.length).fill(undefined);
      const value = this.values(property);
      reader = (i) => texts[i] ?? (texts[i] = valueText(value(i)).toLowerCase());
      this.lowered.set(property, reader);
    }
    return reader;
  }

  kept<T>(property: PropertyRecord | null, name: string, make: () => T): T {
    let byName = property ? this.derived.get(property) : this.unowned;
    if (!byName) this.derived.set(property as PropertyRecord, (byName = new Map()));
    if (!byName.has(name)) byName.set(name, make());
    return byName.get(name) as T;
  }
}

/** The values of a rows list that hold for every workspace version in which the list is the same object. */
class RowColumns extends Columns {
  private readonly storedReaders = new WeakMap<PropertyRecord, PositionReader<unknown>>();

  constructor(private readonly list: readonly RowRecord[]) {
    super(list, (row, property) => propertyValue(row, property, NO_LOOKUPS));
  }

  stored(property: PropertyRecord): PositionReader<unknown> {
    let reader = this.storedReaders.get(property);
    if (!reader) {
      const column = new Array<unknown>(this.list.length).fill(UNREAD);
      const rows = this.list;
      reader = (i) => {
        const v = column[i];
        if (v !== UNREAD) return v;
        return (column[i] = (rows[i] as RowRecord).values[property.id]);
      };
      this.storedReaders.set(property, reader);
    }
    return reader;
  }
}

const rowColumns = new WeakMap<readonly RowRecord[], RowColumns>();

function rowColumnsOf(rows: readonly RowRecord[]): RowColumns {
  let columns = rowColumns.get(rows);
  if (!columns) rowColumns.set(rows, (columns = new RowColumns(rows)));
  return columns;
}

/**
 * The rows of a query with their values kept column by column, by position in the rows list,
 * for one computer (one workspace version): each cell is read from the computer once, and
 * filtering, sorting, grouping and footers then read plain arrays instead of looking a row up.
 * Values read off the row alone are kept with the rows list instead, so an edit elsewhere in
 * the workspace, which keeps the list, leaves them read. Cells are read only when first asked
 * for, so a filter that keeps few rows costs few reads of the columns it sorts and groups by.
 */
export class RowTable {
  /** The computer's instant when the table was made: a computer that has moved past midnight reads afresh. */
  readonly madeAt: number;
  private readonly own: Columns;
  private readonly shared: RowColumns;

  constructor(
    /** The rows, in the order positions count them. */
    readonly rows: readonly RowRecord[],
    private readonly computer: ValueComputer,
  ) {
    this.madeAt = computer.now;
    this.own = new Columns(rows, (row, property) => computer.value(row, property));
    this.shared = rowColumnsOf(rows);
  }

  /** The computer's instant, which relative dates are measured from. */
  get now(): number {
    return this.computer.now;
  }

  /** Whether the table reads its values from this computer, and still holds them. */
  readsFrom(computer: ValueComputer): boolean {
    return computer === this.computer && computer.now === this.madeAt;
  }

  private columnsOf(property: PropertyRecord): Columns {
    return ROW_LOCAL.has(property.type) ? this.shared : this.own;
  }

  /** A reader of a property's computed value by position. */
  values(property: PropertyRecord): PositionReader<ComputedValue> {
    return this.columnsOf(property).values(property);
  }

  /** A reader of a property's stored value by position, as the row holds it. */
  stored(property: PropertyRecord): PositionReader<unknown> {
    return this.shared.stored(property);
  }

  /** A reader of a property's text form, lower-cased, by position: what text rules and the search compare. */
  lowerTexts(property: PropertyRecord): PositionReader<string> {
    return this.columnsOf(property).lowerTexts(property);
  }

  /**
   * Something worked out from a property's values and kept with them (sort keys, group keys),
   * made on first request; `name` tells apart the things kept for one property, and a null
   * property holds what belongs to no property and to no workspace version. What `make` builds
   * must read values through `values` only, never hold the table, and say when it reads the
   * computer's instant (`readsNow`), which keeps it with this table alone.
   */
  kept<T>(property: PropertyRecord | null, name: string, make: () => T, readsNow = false): T {
    const columns = readsNow ? this.own : property ? this.columnsOf(property) : this.shared;
    return columns.kept(property, name, make);
  }
}

const tables = new WeakMap<object, WeakMap<readonly RowRecord[], RowTable>>();
const located = new WeakMap<readonly RowRecord[], RowsAt>();

/** Rows as positions of a table. */
export interface RowsAt {
  readonly table: RowTable;
  readonly positions: ArrayLike<number>;
}

/** The table of a rows list for a computer, the same one for as long as both live. */
export function tableOf(computer: ValueComputer, rows: readonly RowRecord[]): RowTable {
  let byRows = tables.get(computer);
  if (!byRows) tables.set(computer, (byRows = new WeakMap()));
  let table = byRows.get(rows);
  if (!table || !table.readsFrom(computer)) byRows.set(rows, (table = new RowTable(rows, computer)));
  return table;
}

/**
 * The list made from positions of a table, recorded as such, so later reads of the list (a
 * footer over a query's rows, a chart grouping a group's rows) go through the table.
 */
export function rowsAt(table: RowTable, positions: ArrayLike<number>): readonly RowRecord[] {
  const rows = new Array<RowRecord>(positions.length);
  for (let k = 0; k < positions.length; k++) rows[k] = table.rows[positions[k] as number] as RowRecord;
  located.set(rows, { table, positions });
  return rows;
}

/**
 * Where rows stand in a table: as the query recorded them when the list came from a query
 * over the same computer, else every row of a table of this list.
 */
export function locate(computer: ValueComputer, rows: readonly RowRecord[]): RowsAt {
  const at = located.get(rows);
  if (at && at.table.readsFrom(computer)) return at;
  const table = tableOf(computer, rows);
  const positions = new Int32Array(rows.length);
  for (let i = 0; i < positions.length; i++) positions[i] = i;
  return { table, positions };
}

/** The computed values of a property for each of these rows, in their order. */
export function valuesOf(computer: ValueComputer, rows: readonly RowRecord[], property: PropertyRecord): ComputedValue[] {
  const { table, positions } = locate(computer, rows);
  const value = table.values(property);
  const out = new Array<ComputedValue>(positions.length);
  for (let k = 0; k < positions.length; k++) out[k] = value(positions[k] as number);
  return out;
}
