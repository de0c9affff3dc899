import type { MapScene } from './MapScene';
import { boxAround, unionOf, type Box, type Point } from './viewport';

/** The minimap's drawing colours. */
export interface MinimapColours {
  edge: string;
  idea: string;
  gold: string;
}

/** How a world box fits into the minimap: scale and offset with an 8-pixel margin. */
export function minimapFit(world: Box, size: { w: number; h: number }): { scale: number; x: number; y: number } {
  const scale = Math.min((size.w - 16) / Math.max(1, world.w), (size.h - 16) / Math.max(1, world.h));
  return { scale, x: 8 + ((size.w - 16) - world.w * scale) / 2 - world.x * scale, y: 8 + ((size.h - 16) - world.h * scale) / 2 - world.y * scale };
}

/** A small overview of the whole map and the part in view; pressing it centres the view there. */
export class Minimap {
  colours: MinimapColours = { edge: 'rgba(205, 190, 165, .3)', idea: '#b3aca2', gold: '#c9a227' };
  private fit = { scale: 1, x: 0, y: 0 };

  constructor(
    private readonly scene: MapScene,
    private readonly canvas: HTMLCanvasElement,
  ) {}

  /** Redraws the overview. */
  draw(): void {
    const ctx = this.canvas.getContext('2d');
    if (!ctx) return;
    const ratio = Math.min(2, globalThis.devicePixelRatio || 1);
    const w = this.canvas.clientWidth || 180;
    const h = this.canvas.clientHeight || 120;
    if (this.canvas.width !== Math.round(w * ratio)) this.canvas.width = Math.round(w * ratio);
    if (this.canvas.height !== Math.round(h * ratio)) this.canvas.height = Math.round(h * ratio);
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.clearRect(0, 0, w, h);
    const positions = this.scene.positions;
    const seen = this.scene.visibleWorld();
    const map = unionOf([...positions].map(([id, p]) => boxAround(p, this.scene.sizeOf(id))));
    const world = unionOf(map ? [map, seen] : [seen])!;
    this.fit = minimapFit(world, { w, h });
    const { scale, x, y } = this.fit;
    ctx.strokeStyle = this.colours.edge;
    ctx.lineWidth = 1;
    ctx.beginPath();
    for (const link of this.scene.drawnLinks) {
      const a = positions.get(link.a);
      const b = positions.get(link.b);
      if (!a || !b) continue;
      ctx.moveTo(a.x * scale + x, a.y * scale + y);
      ctx.lineTo(b.x * scale + x, b.y * scale + y);
    }
    ctx.stroke();
    ctx.globalAlpha = 0.55;
    ctx.fillStyle = this.colours.idea;
    for (const [id, p] of positions) {
      const size = this.scene.sizeOf(id);
      const rw = Math.max(2, size.w * scale);
      const rh = Math.max(1.5, size.h * scale);
      ctx.fillRect(p.x * scale + x - rw / 2, p.y * scale + y - rh / 2, rw, rh);
    }
    ctx.globalAlpha = 1;
    ctx.strokeStyle = this.colours.gold;
    ctx.lineWidth = 1.5;
    ctx.strokeRect(seen.x * scale + x, seen.y * scale + y, seen.w * scale, seen.h * scale);
  }

  /** The world point under a point of the minimap. */
  worldAt(p: Point): Point {
    return { x: (p.x - this.fit.x) / this.fit.scale, y: (p.y - this.fit.y) / this.fit.scale };
  }

  /** Centres the view on the world point under a minimap point, at the current zoom. */
  centreAt(p: Point): void {
    const world = this.worldAt(p);
    const { zoom } = this.scene.viewport;
    const { w, h } = this.scene.canvasSize;
    this.scene.setViewport({ x: w / 2 - world.x * zoom, y: h / 2 - world.y * zoom, zoom });
  }
}
