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

/** Device pixels around the minimap's bitmap of ideas, so strokes at its edge are not cut. */
const LAYER_PAD = 2;

interface Layer {
  readonly canvas: HTMLCanvasElement;
  readonly version: number;
  readonly scale: number;
  readonly ratio: number;
  readonly links: readonly unknown[];
  readonly colours: MinimapColours;
}

/** A small overview of the whole map and the part in view; pressing it centres the view there. */
export class Minimap {
  colours: MinimapColours = { edge: 'rgba(205, 190, 165, .3)', idea: '#b3aca2', gold: '#c9a227' };
  private fit = { scale: 1, x: 0, y: 0 };
  private box: { version: number; box: Box | null } | null = null;
  private layer: Layer | null = null;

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
    const seen = this.scene.visibleWorld();
    const map = this.mapBox();
    const world = unionOf(map ? [map, seen] : [seen])!;
    this.fit = minimapFit(world, { w, h });
    const { scale, x, y } = this.fit;
    if (map) {
      const layer = this.layerFor(map, scale, ratio);
      // Placed on whole device pixels, as drawing it directly would have put its marks.
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.drawImage(layer.canvas, Math.round((map.x * scale + x) * ratio) - LAYER_PAD, Math.round((map.y * scale + y) * ratio) - LAYER_PAD);
      ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    }
    ctx.strokeStyle = this.colours.gold;
    ctx.lineWidth = 1.5;
    ctx.strokeRect(seen.x * scale + x, seen.y * scale + y, seen.w * scale, seen.h * scale);
  }

  /** The union of the ideas' boxes, kept while no idea moves. */
  private mapBox(): Box | null {
    const version = this.scene.positionsVersion;
    if (this.box?.version !== version) {
      const positions = this.scene.positions;
      this.box = { version, box: unionOf([...positions].map(([id, p]) => boxAround(p, this.scene.sizeOf(id)))) };
    }
    return this.box.box;
  }

  /**
   * The links and ideas drawn at a scale into a bitmap of their own. While the ideas stand still
   * and the scale holds, as when the view pans, each redraw only places that bitmap again.
   */
  private layerFor(map: Box, scale: number, ratio: number): Layer {
    const links = this.scene.drawnLinks;
    const version = this.scene.positionsVersion;
    const held = this.layer;
    if (held && held.version === version && held.scale === scale && held.ratio === ratio && held.links === links && held.colours === this.colours) return held;
    const canvas = held?.canvas ?? this.canvas.ownerDocument.createElement('canvas');
    canvas.width = Math.ceil(map.w * scale * ratio) + 2 * LAYER_PAD;
    canvas.height = Math.ceil(map.h * scale * ratio) + 2 * LAYER_PAD;
    const ctx = canvas.getContext('2d')!;
    const positions = this.scene.positions;
    // The layer's origin is the map box's corner, so marks keep their place within a device pixel.
    const x = LAYER_PAD / ratio - map.x * scale;
    const y = LAYER_PAD / ratio - map.y * scale;
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.strokeStyle = this.colours.edge;
    ctx.lineWidth = 1;
    ctx.beginPath();
    for (const link of links) {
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
    this.layer = { canvas, version, scale, ratio, links, colours: this.colours };
    return this.layer;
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
