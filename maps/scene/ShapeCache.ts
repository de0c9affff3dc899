import type { Viewport } from '../model/records';
import type { FarShapes, ShapeSource } from './FarShapes';

/** What the cache reads from the scene besides what the shapes do. */
export interface CachedShapeSource extends ShapeSource {
  readonly viewport: Viewport;
  readonly canvasSize: { w: number; h: number };
  /** Moves whenever an idea moved or was measured anew. */
  readonly positionsVersion: number;
}

/** Screen pixels drawn beyond each edge of the view, so a pan can reuse the bitmap. */
const MARGIN = 256;

interface Held {
  readonly canvas: HTMLCanvasElement;
  readonly viewport: Viewport;
  readonly ratio: number;
  readonly w: number;
  readonly h: number;
  readonly version: number;
  readonly shapes: number;
  readonly palette: FarShapes['palette'];
  readonly undimmed: ReadonlySet<string> | null;
}

/**
 * The far level's shapes drawn once into a bitmap a little larger than the view, then placed
 * again on every frame while nothing they show changes: thousands of shapes cost a frame its
 * budget, one bitmap does not. A pan within the margin moves the bitmap; a zoom, a moved idea or
 * a changed set of shapes draws it anew.
 */
export class ShapeCache {
  private held: Held | null = null;

  constructor(
    private readonly shapes: FarShapes,
    private readonly makeCanvas: () => HTMLCanvasElement = () => document.createElement('canvas'),
  ) {}

  /** Draws the shapes onto a context whose transform is the screen's device pixels. */
  draw(ctx: CanvasRenderingContext2D, source: CachedShapeSource, ratio: number): void {
    const v = source.viewport;
    const held = this.valid(source, ratio) ?? this.render(source, ratio);
    ctx.drawImage(held.canvas, Math.round(ratio * (v.x - held.viewport.x - MARGIN)), Math.round(ratio * (v.y - held.viewport.y - MARGIN)));
  }

  /** Forgets the bitmap. */
  clear(): void {
    this.held = null;
  }

  private valid(source: CachedShapeSource, ratio: number): Held | null {
    const held = this.held;
    const v = source.viewport;
    if (!held) return null;
    const same =
      held.viewport.zoom === v.zoom &&
      held.ratio === ratio &&
      held.w === source.canvasSize.w &&
      held.h === source.canvasSize.h &&
      held.version === source.positionsVersion &&
      held.shapes === this.shapes.version &&
      held.palette === this.shapes.palette &&
      held.undimmed === source.undimmed &&
      Math.abs(v.x - held.viewport.x) <= MARGIN &&
      Math.abs(v.y - held.viewport.y) <= MARGIN;
    return same ? held : null;
  }

  private render(source: CachedShapeSource, ratio: number): Held {
    const v = source.viewport;
    const { w, h } = source.canvasSize;
    const canvas = this.held?.canvas ?? this.makeCanvas();
    canvas.width = Math.round((w + 2 * MARGIN) * ratio);
    canvas.height = Math.round((h + 2 * MARGIN) * ratio);
    const ctx = canvas.getContext('2d')!;
    ctx.setTransform(ratio * v.zoom, 0, 0, ratio * v.zoom, ratio * (v.x + MARGIN), ratio * (v.y + MARGIN));
    const m = (MARGIN + 40) / v.zoom;
    this.shapes.draw(ctx, source, { x: -v.x / v.zoom - m, y: -v.y / v.zoom - m, w: w / v.zoom + 2 * m, h: h / v.zoom + 2 * m });
    this.held = { canvas, viewport: v, ratio, w, h, version: source.positionsVersion, shapes: this.shapes.version, palette: this.shapes.palette, undimmed: source.undimmed };
    return this.held;
  }
}
