import { TableCell, TableHeader } from '@tiptap/extension-table';

// The widths a table's colgroup gives, read once per table however many cells ask.
const columnWidths = new WeakMap<Element, readonly (string | null)[]>();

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
    widths = Array.from(table.querySelectorAll('colgroup > col'), (col) => col.getAttribute('width'));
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
