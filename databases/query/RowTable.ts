import { valueText, type ComputedValue, type PropertyRecord, type RowRecord } from '../values';
import type { ValueComputer } from './viewValues';

// A cell not read yet; no computed value is this symbol.
const UNREAD = Symbol('unread');

type Column = (ComputedValue | typeof UNREAD)[];

/** Reads one property of the rows of a table by position. */
export type PositionReader<T> = (position: number) => T;

/**
 * The rows of a query with their values kept column by column, by position in the rows list,
 * for one computer (one workspace version): each cell is read from the computer once, and
 * filtering, sorting, grouping and footers then read plain arrays instead of looking a row up.
 * Cells are read only when first asked for, so a filter that keeps few rows costs few reads
 * of the columns it sorts and groups by.
 */
export class RowTable {
  private readonly readers = new Map<PropertyRecord, PositionReader<ComputedValue>>();
  private readonly lowered = new Map<PropertyRecord, PositionReader<string>>();
  private readonly storedReaders = new Map<PropertyRecord, PositionReader<unknown>>();
  private readonly derived = new Map<PropertyRecord | null, Map<string, unknown>>();

  /** The computer's instant when the table was made: a computer that has moved past midnight reads afresh. */
  readonly madeAt: number;

  constructor(
    /** The rows, in the order positions count them. */
    readonly rows: readonly RowRecord[],
    private readonly computer: ValueComputer,
  ) {
    this.madeAt = computer.now;
  }

  /** The computer's instant, which relative dates are measured from. */
  get now(): number {
    return this.computer.now;
  }

  /** Whether the table reads its values from this computer, and still holds them. */
  readsFrom(computer: ValueComputer): boolean {
    return computer === this.computer && computer.now === this.madeAt;
  }

  /** A reader of a property's computed value by position. */
  values(property: PropertyRecord): PositionReader<ComputedValue> {
    let reader = this.readers.get(property);
    if (!reader) {
      const column: Column = new Array<ComputedValue | typeof UNREAD>(this.rows.length).fill(UNREAD);
      const { rows, computer } = this;
      reader = (i) => {
        const v = column[i] as ComputedValue | typeof UNREAD;
        if (v !== UNREAD) return v;
        return (column[i] = computer.value(rows[i] as RowRecord, property));
      };
      this.readers.set(property, reader);
    }
    return reader;
  }

  /** A reader of a property's stored value by position, as the row holds it. */
  stored(property: PropertyRecord): PositionReader<unknown> {
    let reader = this.storedReaders.get(property);
    if (!reader) {
      const column: unknown[] = new Array<unknown>(this.rows.length).fill(UNREAD);
      const { rows } = this;
      reader = (i) => {
        const v = column[i];
        if (v !== UNREAD) return v;
        return (column[i] = (rows[i] as RowRecord).values[property.id]);
      };
      this.storedReaders.set(property, reader);
    }
    return reader;
  }

  /** A reader of a property's text form, lower-cased, by position: what text rules and the search compare. */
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

  /**
   * Something worked out from a property's values and kept with the table (sort keys, group
   * keys), made on first request; `name` tells apart the things kept for one property, and a
   * null property holds what belongs to no property.
   */
  kept<T>(property: PropertyRecord | null, name: string, make: () => T): T {
    let byName = this.derived.get(property);
    if (!byName) this.derived.set(property, (byName = new Map()));
    if (!byName.has(name)) byName.set(name, make());
    return byName.get(name) as T;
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

/** Records that a list the query made holds these positions of a table, so later reads of it go through the table. */
export function keepPositions(rows: readonly RowRecord[], at: RowsAt): readonly RowRecord[] {
  located.set(rows, at);
  return rows;
}

/** The list made from positions of a table, recorded as such. */
export function rowsAt(table: RowTable, positions: ArrayLike<number>): readonly RowRecord[] {
  const rows = new Array<RowRecord>(positions.length);
  for (let k = 0; k < positions.length; k++) rows[k] = table.rows[positions[k] as number] as RowRecord;
  return keepPositions(rows, { table, positions });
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
