import type { Box, Point } from './viewport';

/** What the far shapes read from the scene. */
export interface ShapeSource {
  readonly positions: ReadonlyMap<string, Point>;
  sizeOf(id: string): { w: number; h: number };
  /** Ideas at full strength while a search or filter narrows the map; null: all. */
  readonly undimmed: ReadonlySet<string> | null;
}

/**
 * At the far level of detail the small ideas' cards are hidden; this draws each of them as a
 * bar in its colour with a dot, so the map keeps its shape and stays cheap to draw.
 */
export class FarShapes {
  /** Resolved colours by palette name ("default" included). */
  palette: Readonly<Record<string, string>> = { default: '#a59d92' };
  private ideas: ReadonlyMap<string, string> = new Map();
  private changes = 0;

  /** The ideas drawn as shapes at the far level, each with its colour's palette name. */
  setIdeas(ideas: ReadonlyMap<string, string>): void {
    this.ideas = ideas;
    this.changes++;
  }

  /** A counter that moves whenever the set of shapes is replaced. */
  get version(): number {
    return this.changes;
  }

  /** Whether there is anything to draw. */
  get size(): number {
    return this.ideas.size;
  }

  /** Draws the shapes whose boxes meet the seen world, in world coordinates. */
  draw(ctx: CanvasRenderingContext2D, source: ShapeSource, seen: Box): void {
    const right = seen.x + seen.w;
    const bottom = seen.y + seen.h;
    for (const [id, colour] of this.ideas) {
      const p = source.positions.get(id);
      if (!p) continue;
      const size = source.sizeOf(id);
      const w = Math.max(60, size.w);
      const h = Math.max(22, size.h);
      const left = p.x - w / 2;
      const top = p.y - h / 2;
      if (left > right || top > bottom || left + w < seen.x || top + h < seen.y) continue;
      const dim = source.undimmed !== null && !source.undimmed.has(id);
      ctx.fillStyle = this.palette[colour] ?? this.palette.default ?? '#a59d92';
      ctx.globalAlpha = (dim ? 0.18 : 0.9) * 0.32;
      ctx.fillRect(left, top, w, h);
      ctx.globalAlpha = dim ? 0.25 : 1;
      ctx.beginPath();
      ctx.arc(left + 12, p.y, 5, 0, 2 * Math.PI);
      ctx.fill();
    }
    ctx.globalAlpha = 1;
  }
}
