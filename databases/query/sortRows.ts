import type { FormulaDatabase } from '../formulas';
import type { SortRecord } from '../schema';
import { compareText, compareValues, isDateValue, isList, optionById, valueText, type ComputedValue, type PropertyRecord, type RowRecord } from '../values';
import { locate, type PositionReader, type RowTable } from './RowTable';
import { TextRanks } from './TextRanks';
import type { ValueComputer } from './viewValues';

// A sort key: nothing (sorts last), an option position, or a value.
type Key = ComputedValue;

function optionIndex(property: PropertyRecord, id: unknown): number {
  const option = optionById(property, id);
  return option ? (property.options ?? []).indexOf(option) : -1;
}

function keyOf(property: PropertyRecord, row: RowRecord, value: () => ComputedValue): Key {
  switch (property.type) {
    case 'select':
    case 'status': {
      const i = optionIndex(property, row.values[property.id]);
      return i < 0 ? null : i;
    }
    case 'multi_select': {
      const stored = row.values[property.id];
      const indexes = (Array.isArray(stored) ? stored : []).map((id) => optionIndex(property, id)).filter((i) => i >= 0);
      return indexes.length === 0 ? null : Math.min(...indexes);
    }
    default:
      break;
  }
  let v = value();
  if (isList(v)) v = v.length === 0 ? null : valueText(v);
  else if (typeof v === 'object' && v !== null && (v.kind === 'page' || v.kind === 'person')) v = valueText(v);
  return v === '' ? null : v;
}

function compareKeys(a: ComputedValue, b: ComputedValue): number {
  return compareValues(a, b) ?? compareText(valueText(a), valueText(b));
}

const kindOf = (v: Key): string => (isDateValue(v) ? 'date' : typeof v);

/**
 * One property's sort keys over a table, kept with it, each worked out once per row. While
 * every key has the same numeric reading (numbers, dates by start, true/false, option
 * positions, texts by their rank), the keys are also kept as plain numbers, NaN standing for
 * no key; texts ranked afresh (a new text was met) renumber them.
 */
class SortColumn {
  private readonly keys: (Key | undefined)[];
  private readonly numbers: Float64Array;
  private readonly known: Uint8Array;
  private kind: string | undefined;
  private mixed = false;
  private ranked = -1;

  constructor(
    private readonly rows: readonly RowRecord[],
    private readonly values: PositionReader<ComputedValue>,
    private readonly property: PropertyRecord,
    private readonly ranks: TextRanks,
  ) {
    const n = rows.length;
    this.keys = new Array<Key | undefined>(n).fill(undefined);
    this.numbers = new Float64Array(n);
    this.known = new Uint8Array(n);
  }

  /** The key at a position. */
  key(i: number): Key {
    const known = this.keys[i];
    if (known !== undefined) return known;
    const key = keyOf(this.property, this.rows[i] as RowRecord, () => this.values(i)) ?? null;
    this.keys[i] = key;
    return key;
  }

  /** The numeric keys, by position, of at least these positions; undefined when the keys are of mixed kinds. */
  numeric(positions: ArrayLike<number>): Float64Array | undefined {
    if (this.mixed) return undefined;
    if (this.ranked !== this.ranks.version) this.known.fill(0);
    const texts: string[] = [];
    for (let k = 0; k < positions.length; k++) {
      const i = positions[k] as number;
      if (this.known[i]) continue;
      const key = this.key(i);
      if (key === null) continue;
      const kind = kindOf(key);
      if (this.kind !== undefined && kind !== this.kind) {
        this.mixed = true;
        return undefined;
      }
      this.kind = kind;
      if (kind === 'string') texts.push(key as string);
      else if (kind !== 'number' && kind !== 'boolean' && kind !== 'date') {
        this.mixed = true;
        return undefined;
      }
    }
    if (texts.length > 0) {
      const before = this.ranks.version;
      this.ranks.add(texts);
      // Ranks given out before have moved: every number made from them is made again.
      if (this.ranks.version !== before) this.known.fill(0);
    }
    this.ranked = this.ranks.version;
    const { numbers, known } = this;
    for (let k = 0; k < positions.length; k++) {
      const i = positions[k] as number;
      if (known[i]) continue;
      const v = this.key(i);
      numbers[i] =
        v === null ? NaN
        : typeof v === 'string' ? this.ranks.rank(v)
        : typeof v === 'number' ? v
        : typeof v === 'boolean' ? (v ? 1 : 0)
        : (v as { start: number }).start;
      known[i] = 1;
    }
    return numbers;
  }
}

function sortColumn(table: RowTable, property: PropertyRecord, ranks: TextRanks | undefined): SortColumn {
  // Without ranks kept by the caller, the table keeps its own.
  const own = ranks ?? table.kept(null, 'ranks', () => new TextRanks());
  const columns = table.kept(property, 'sort', () => new WeakMap<TextRanks, SortColumn>());
  let column = columns.get(own);
  if (!column) columns.set(own, (column = new SortColumn(table.rows, table.values(property), property, own)));
  return column;
}

// Past this, packed keys would no longer be exact whole numbers.
const MAX_PACKED = 2 ** 53;

/**
 * Each key's place among the distinct keys of its list, in the sort's direction, no key (NaN)
 * coming after them all; equal keys share a place. Whole keys over a short span are placed by
 * their distance from the least, without sorting them. `span` counts the places, no key included.
 */
function placesOf(keys: Float64Array, sign: number): { places: Float64Array; span: number } {
  const count = keys.length;
  const places = new Float64Array(count);
  let min = Infinity;
  let max = -Infinity;
  let whole = true;
  for (let k = 0; k < count; k++) {
    const v = keys[k] as number;
    if (v !== v) continue;
    if (v < min) min = v;
    if (v > max) max = v;
    if (whole && !Number.isInteger(v)) whole = false;
  }
  if (min > max) return { places, span: 1 };
  let distinct: Float64Array | null = null;
  let size = max - min + 1;
  if (!whole || size > count * 8 + 1024) {
    const sorted = new Float64Array(count);
    let n = 0;
    for (let k = 0; k < count; k++) if (keys[k] === keys[k]) sorted[n++] = keys[k] as number;
    distinct = sorted.subarray(0, n).sort();
    size = 0;
    for (let j = 0; j < n; j++) if (size === 0 || distinct[j] !== distinct[size - 1]) distinct[size++] = distinct[j] as number;
  }
  for (let k = 0; k < count; k++) {
    const v = keys[k] as number;
    if (v !== v) {
      places[k] = size;
      continue;
    }
    let place = v - min;
    if (distinct) {
      let low = 0;
      let high = size - 1;
      while (low < high) {
        const mid = (low + high) >>> 1;
        if ((distinct[mid] as number) < v) low = mid + 1;
        else high = mid;
      }
      place = low;
    }
    places[k] = sign > 0 ? place : size - 1 - place;
  }
  return { places, span: size + 1 };
}

/**
 * The order of a list by numeric keys, sorted as one typed array of whole numbers: each row's
 * places, one sort after another, then its position, packed into one number, which is far
 * cheaper than a comparison function. Undefined when the packed numbers would not be exact.
 */
function packedOrder(columns: readonly { numbers: Float64Array; sign: number }[], count: number): number[] | undefined {
  const placed = columns.map(({ numbers, sign }) => placesOf(numbers, sign));
  if (placed.reduce((total, { span }) => total * span, count) >= MAX_PACKED) return undefined;
  const packed = new Float64Array(count);
  for (let k = 0; k < count; k++) {
    let v = 0;
    for (let c = 0; c < placed.length; c++) {
      const { places, span } = placed[c] as { places: Float64Array; span: number };
      v = v * span + (places[k] as number);
    }
    packed[k] = v * count + k;
  }
  packed.sort();
  const order = new Array<number>(count);
  for (let j = 0; j < count; j++) order[j] = (packed[j] as number) % count;
  return order;
}

/** Positions of a table in the order of the sorts; see sortRows. */
export function sortPositions(
  database: FormulaDatabase,
  table: RowTable,
  positions: ArrayLike<number>,
  sorts: readonly SortRecord[],
  ranks?: TextRanks,
): number[] {
  const active = sorts.flatMap((s) => {
    const property = database.properties.find((p) => p.id === s.propertyId);
    return property ? [{ property, sign: s.direction === 'desc' ? -1 : 1 }] : [];
  });
  const count = positions.length;
  if (active.length === 0) return Array.from(positions);
  // Keys gathered into arrays in the list's own order, so comparisons read memory side by side.
  const columns = active.map(({ property, sign }) => {
    const column = sortColumn(table, property, ranks);
    const numbers = column.numeric(positions);
    if (numbers) {
      const local = new Float64Array(count);
      for (let k = 0; k < count; k++) local[k] = numbers[positions[k] as number] as number;
      return { sign, numbers: local, keys: null };
    }
    const keys = new Array<Key>(count);
    for (let k = 0; k < count; k++) keys[k] = column.key(positions[k] as number);
    return { sign, numbers: null, keys };
  });
  const numeric = columns.every((c) => c.numbers !== null) ? packedOrder(columns as { numbers: Float64Array; sign: number }[], count) : undefined;
  const order = numeric ?? compared(columns, count);
  for (let k = 0; k < count; k++) order[k] = positions[order[k] as number] as number;
  return order;
}

// The order of a list by its keys through a comparison function, for keys that are not all numbers.
function compared(columns: readonly { sign: number; numbers: Float64Array | null; keys: Key[] | null }[], count: number): number[] {
  const order = new Array<number>(count);
  for (let k = 0; k < count; k++) order[k] = k;
  order.sort((x, y) => {
    for (let c = 0; c < columns.length; c++) {
      const { numbers, keys, sign } = columns[c]!;
      if (numbers) {
        const a = numbers[x]!;
        const b = numbers[y]!;
        const aNone = a !== a;
        const bNone = b !== b;
        if (aNone || bNone) {
          if (aNone !== bNone) return aNone ? 1 : -1;
          continue;
        }
        if (a !== b) return (a < b ? -1 : 1) * sign;
        continue;
      }
      const a = keys![x] as Key;
      const b = keys![y] as Key;
      if (a === null || b === null) {
        if (a !== b) return a === null ? 1 : -1;
        continue;
      }
      const d = compareKeys(a, b);
      if (d !== 0) return d * sign;
    }
    return x - y;
  });
  return order;
}

/**
 * Rows in the order of the sorts: keys are computed once per row, rows without a key go last
 * in both directions, and ties keep their previous order. Sorts on missing properties are ignored.
 */
export function sortRows(
  database: FormulaDatabase,
  rows: readonly RowRecord[],
  sorts: readonly SortRecord[],
  computer: Pick<ValueComputer, 'value'>,
  ranks?: TextRanks,
): RowRecord[] {
  const { table, positions } = locate(computer as ValueComputer, rows);
  return sortPositions(database, table, positions, sorts, ranks).map((i) => table.rows[i] as RowRecord);
}
