import { TableCell, TableHeader } from '@tiptap/extension-table';

// The widths a table's colgroup gives, read once per table however many cells ask.
const columnWidths = new WeakMap<Element, readonly (string | null)[]>();

// The table's own colgroup children, walked directly: a selector query from the table costs time in
// proportion to the whole parsed document, which made a paste of many tables quadratic.
function colWidths(table: Element): (string | null)[] {
  const widths: (string | null)[] = [];
  for (const group of Array.from(table.children)) {
    if (group.localName !== 'colgroup') continue;
    for (const col of Array.from(group.children)) if (col.localName === 'col') widths.push(col.getAttribute('width'));
  }
  return widths;
}

/**
 * A cell's column widths: its own "colwidth" list, else the width of its column's col element. The
 * table extension's own reading queried the whole table for every cell, which made pasting many
 * tables slow; this reads each table's colgroup once.
 */
export function parseCellWidth(cell: HTMLElement): number[] | null {
  const own = cell.getAttribute('colwidth');
  if (own) return own.split(',').map((width) => parseInt(width, 10));
  const row = cell.parentElement;
  const table = cell.closest('table');
  if (!row || !table) return null;
  let widths = columnWidths.get(table);
  if (!widths) {
    widths = colWidths(table);
    columnWidths.set(table, widths);
  }
  if (widths.length === 0) return null;
  const width = widths[Array.prototype.indexOf.call(row.children, cell)];
  return width ? [parseInt(width, 10)] : null;
}

const cellWidth = { colwidth: { default: null, parseHTML: parseCellWidth } };

/** The table's data cell, reading column widths as `parseCellWidth` does. */
export const Cell = TableCell.extend({
  addAttributes() {
    return { ...this.parent?.(), ...cellWidth };
  },
});

/** The table's header cell, reading column widths as `parseCellWidth` does. */
export const HeaderCell = TableHeader.extend({
  addAttributes() {
    return { ...this.parent?.(), ...cellWidth };
  },
});
