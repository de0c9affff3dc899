/** A cell of the grid: the index among the drawn row lines and the column index. */
export interface CellPosition {
  readonly row: number;
  readonly col: number;
}

/** The keys that move between cells, with the modifier that matters for each. */
export interface MoveKey {
  readonly key: string;
  readonly shift?: boolean;
  /** Ctrl, or ⌘ on Apple platforms. */
  readonly mod?: boolean;
}

const clamp = (n: number, size: number) => Math.max(0, Math.min(size - 1, n));

/**
 * Where focus goes from a cell on a key, as in a spreadsheet: arrows to the neighbour, Tab and
 * Shift+Tab along the line and on to the next or previous line, Home/End to the line's ends
 * (with Mod, to the first or last cell). Null when the key moves nothing, so Tab can leave the grid
 * from its last cell.
 */
export function moveCell(at: CellPosition, { key, shift = false, mod = false }: MoveKey, rows: number, cols: number): CellPosition | null {
  if (rows === 0 || cols === 0) return null;
  let next: CellPosition | null;
  switch (key) {
    case 'ArrowUp':
      next = { row: clamp(at.row - 1, rows), col: at.col };
      break;
    case 'ArrowDown':
      next = { row: clamp(at.row + 1, rows), col: at.col };
      break;
    case 'ArrowLeft':
      next = { row: at.row, col: clamp(at.col - 1, cols) };
      break;
    case 'ArrowRight':
      next = { row: at.row, col: clamp(at.col + 1, cols) };
      break;
    case 'Tab': {
      const index = at.row * cols + at.col + (shift ? -1 : 1);
      next = index < 0 || index >= rows * cols ? null : { row: Math.floor(index / cols), col: index % cols };
      break;
    }
    case 'Home':
      next = mod ? { row: 0, col: 0 } : { row: at.row, col: 0 };
      break;
    case 'End':
      next = mod ? { row: rows - 1, col: cols - 1 } : { row: at.row, col: cols - 1 };
      break;
    case 'PageUp':
      next = { row: clamp(at.row - 10, rows), col: at.col };
      break;
    case 'PageDown':
      next = { row: clamp(at.row + 10, rows), col: at.col };
      break;
    default:
      return null;
  }
  return next;
}
