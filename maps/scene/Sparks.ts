import { pointAt, type Curve } from './geometry';
import type { DrawnLink } from './links';

/** Most links carrying sparks at once. */
export const MAX_SPARK_LINKS = 80;

/** How many links get sparks: none when zoomed far out, else about one in eight, less in big maps. */
export function sparkCount(linksInView: number, zoom: number, load: number): number {
  return Math.min(MAX_SPARK_LINKS, Math.round(linksInView * (zoom < 0.3 ? 0 : 0.12) * load));
}

/**
 * Drifting sparks: a few links in view, picked afresh every five to eight seconds, each carry
 * one or two faint dots that drift along them and fade in and out.
 */
export class Sparks {
  private phases = new Map<string, number[]>();
  private nextPick = 0;

  constructor(private readonly random: () => number) {}

  /** Whether any spark is running. */
  get size(): number {
    return this.phases.size;
  }

  /** Picks new links when due; a link picked again keeps its sparks where they are. */
  pick(now: number, inView: readonly DrawnLink[], zoom: number, load: number): void {
    if (now < this.nextPick) return;
    this.nextPick = now + 5000 + this.random() * 3000;
    const count = Math.min(sparkCount(inView.length, zoom, load), inView.length);
    const chosen = new Set<number>();
    while (chosen.size < count) chosen.add(Math.floor(this.random() * inView.length));
    const next = new Map<string, number[]>();
    for (const index of chosen) {
      const id = inView[index]!.id;
      next.set(id, this.phases.get(id) ?? (this.random() < 0.35 ? [this.random(), this.random()] : [this.random()]));
    }
    this.phases = next;
  }

  /** Advances every spark by one frame and draws it; links no longer drawn lose theirs. */
  draw(ctx: CanvasRenderingContext2D, curveOf: (id: string) => Curve | null, zoom: number, colour: string): void {
    const radius = 1.6 / Math.max(zoom, 0.6);
    ctx.fillStyle = colour;
    for (const [id, phases] of this.phases) {
      const curve = curveOf(id);
      if (!curve) {
        this.phases.delete(id);
        continue;
      }
      const chord = Math.hypot(curve.p3.x - curve.p0.x, curve.p3.y - curve.p0.y) || 1;
      for (let i = 0; i < phases.length; i++) {
        const phase = (phases[i]! + 18 / chord / 60) % 1;
        phases[i] = phase;
        const p = pointAt(curve, phase);
        ctx.globalAlpha = 0.55 * Math.sin(Math.PI * phase);
        ctx.beginPath();
        ctx.arc(p.x, p.y, radius, 0, 2 * Math.PI);
        ctx.fill();
      }
    }
    ctx.globalAlpha = 1;
  }

  /** Drops every spark, and picks again at the next chance. */
  clear(): void {
    this.phases.clear();
    this.nextPick = 0;
  }
}
