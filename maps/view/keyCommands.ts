/** What a key on the canvas asks for. */
export type MapCommand =
  | { readonly type: 'undo' | 'redo' | 'search' | 'duplicate' | 'selectAll' | 'openNotes' | 'toggleCollapse' }
  | { readonly type: 'fitAll' | 'fitSelection' | 'shortcuts' | 'escape' | 'delete' | 'addChild' | 'addSibling' | 'enter' | 'rename' }
  | { readonly type: 'zoomIn' | 'zoomOut' | 'zoomReset' }
  | { readonly type: 'nudge'; readonly dx: number; readonly dy: number }
  | { readonly type: 'select'; readonly dx: number; readonly dy: number }
  | { readonly type: 'typeRename'; readonly seed: string };

/** The parts of a key press the table reads. */
export interface KeyPress {
  readonly key: string;
  readonly code?: string;
  readonly mod: boolean;
  readonly shift: boolean;
  readonly alt: boolean;
}

const ARROWS: Readonly<Record<string, [number, number]>> = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };

const MOD_KEYS: Readonly<Record<string, MapCommand['type']>> = { f: 'search', d: 'duplicate', a: 'selectAll', Enter: 'openNotes', '.': 'toggleCollapse' };

/** The command for a key press on the canvas, or null when the key is left to the rest of the interface. */
export function commandFor(press: KeyPress): MapCommand | null {
  const { key, mod, shift, alt } = press;
  const lower = key.length === 1 ? key.toLowerCase() : key;
  if (mod) {
    if (lower === 'z') return { type: shift ? 'redo' : 'undo' };
    if (lower === 'y') return { type: 'redo' };
    const type = MOD_KEYS[lower];
    return type ? ({ type } as MapCommand) : null;
  }
  if (shift && (press.code === 'Digit1' || key === '!')) return { type: 'fitAll' };
  if (shift && (press.code === 'Digit2' || key === '@')) return { type: 'fitSelection' };
  const arrow = ARROWS[key];
  if (arrow) {
    const step = shift ? 60 : 16;
    return alt ? { type: 'nudge', dx: arrow[0] * step, dy: arrow[1] * step } : { type: 'select', dx: arrow[0], dy: arrow[1] };
  }
  switch (key) {
    case '?':
      return { type: 'shortcuts' };
    case 'Escape':
      return { type: 'escape' };
    case 'Delete':
    case 'Backspace':
      return { type: 'delete' };
    case 'Tab':
      return { type: shift ? 'addSibling' : 'addChild' };
    case 'Enter':
      return shift ? null : { type: 'enter' };
    case 'F2':
      return { type: 'rename' };
    case '+':
    case '=':
      return { type: 'zoomIn' };
    case '-':
    case '_':
      return { type: 'zoomOut' };
    case '0':
      return { type: 'zoomReset' };
    default:
      return [...key].length === 1 && key !== ' ' && !alt ? { type: 'typeRename', seed: key } : null;
  }
}

/**
 * The idea an arrow moves the selection to: candidates within the arrow's cone scored by
 * distance × (2 − cosine), a connected idea preferred over any other.
 */
export function bestInDirection(
  from: { x: number; y: number },
  dir: { dx: number; dy: number },
  candidates: ReadonlyMap<string, { x: number; y: number }>,
  neighbours: ReadonlySet<string>,
): string | null {
  let best: [string, number] | null = null;
  let bestNeighbour: [string, number] | null = null;
  for (const [id, p] of candidates) {
    const vx = p.x - from.x;
    const vy = p.y - from.y;
    const d = Math.max(1, Math.hypot(vx, vy));
    const c = (vx * dir.dx + vy * dir.dy) / d;
    if (c < 0.35 || (vx === 0 && vy === 0)) continue;
    const score = d * (2 - c);
    if (neighbours.has(id)) {
      if (!bestNeighbour || score < bestNeighbour[1]) bestNeighbour = [id, score];
    } else if (!best || score < best[1]) best = [id, score];
  }
  return (bestNeighbour ?? best)?.[0] ?? null;
}
