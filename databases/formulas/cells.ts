import type { PropertyRecord, RowRecord } from '../values';
import { forEachNode, type FormulaNode } from './syntax';
import { findByName } from './typeCheck';

/**
 * Stored property types whose value is a text, number or true/false value read straight off
 * the row: reading them again costs less than keeping them, and they cannot take part in a
 * cycle.
 */
export const PLAIN_TYPES: ReadonlySet<string> = new Set([
  'title', 'text', 'url', 'email', 'phone', 'number', 'checkbox', 'select', 'status', 'unique_id',
]);

/**
 * Stored property types a formula reads straight off its own row: the plain ones, and dates
 * and persons, which are kept only when read from outside, so that a view reading one twice
 * gets the same record.
 */
export const DIRECT_TYPES: ReadonlySet<string> = new Set([
  ...PLAIN_TYPES, 'date', 'created_time', 'last_edited_time', 'created_by', 'last_edited_by',
]);

/**
 * Whether a formula is a leaf: every prop() it makes names, in quotes, a stored property of
 * its own row that is read straight off the row, so it can be on no cycle.
 */
export function isLeaf(ast: FormulaNode, properties: readonly PropertyRecord[]): boolean {
  let leaf = true;
  forEachNode(ast, (node) => {
    if (!leaf || node.kind !== 'call' || node.name !== 'prop') return;
    const [name] = node.args;
    const target = !node.method && node.args.length === 1 && name?.kind === 'text' ? findByName(properties, name.value) : undefined;
    leaf = target !== undefined && DIRECT_TYPES.has(target.type);
  });
  return leaf;
}

/** One cell: a row and one of its properties. */
export interface Cell {
  readonly row: RowRecord;
  readonly property: PropertyRecord;
}

/** The key of a cell in sets of cells. */
export function cellKey(c: Cell): string {
  return c.row.id + '\u0000' + c.property.id;
}

// Cells keyed by property, then row: the ids are strings the store already holds, so no key
// is built per lookup.
/** Values by cell. */
export class CellTable<T> {
  private readonly byProperty = new Map<string, Map<string, T>>();

  get(rowId: string, propertyId: string): T | undefined {
    return this.byProperty.get(propertyId)?.get(rowId);
  }

  /** Whether any cell of the property is kept. */
  has(propertyId: string): boolean {
    return this.byProperty.has(propertyId);
  }

  set(rowId: string, propertyId: string, value: T): void {
    this.rows(propertyId).set(rowId, value);
  }

  /** The table of one property's cells by row, made empty when there is none yet; writes to it are the table's. */
  rows(propertyId: string): Map<string, T> {
    let rows = this.byProperty.get(propertyId);
    if (!rows) this.byProperty.set(propertyId, (rows = new Map()));
    return rows;
  }
}
