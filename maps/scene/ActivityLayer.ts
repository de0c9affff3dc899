import { linkCurve, pointAt, seedOf } from './geometry';
import type { MapScene } from './MapScene';

interface Impulse {
  readonly link: string;
  readonly backwards: boolean;
  readonly start: number;
  readonly dur: number;
  readonly brightness: number;
  readonly depth: number;
}

interface Flash {
  readonly id: string;
  readonly start: number;
}

/** Colours of the living layer, read from the canvas style. */
export interface ActivityColours {
  glow: string;
  impulse: string;
  spark: string;
}

const ease = (t: number) => (t < 0.5 ? 2 * t * t : 1 - (-2 * t + 2) ** 2 / 2);

/**
 * The "living" bitmap layer drawn in world coordinates: glows behind selected ideas, impulses
 * travelling along links and flashes where they arrive. It draws only while live and in view.
 */
export class ActivityLayer {
  /** Whether the living animation runs (preference on, motion allowed, canvas shown, page visible). */
  live = false;
  colours: ActivityColours = { glow: 'rgba(224, 168, 74, .13)', impulse: '#f7d892', spark: '#e0a84a' };
  random: () => number = Math.random;
  private glowing: string[] = [];
  private impulses: Impulse[] = [];
  private flashes: Flash[] = [];
  private nextFire = new Map<string, number>();
  private lastDrawn = 0;
  private dirty = false;

  constructor(private readonly scene: MapScene) {}

  /** Turns the living layer on or off. */
  setLive(live: boolean): void {
    this.live = live;
  }

  /** The ideas that glow (at most 12 are drawn). */
  setGlow(ids: readonly string[]): void {
    this.glowing = ids.slice(0, 12);
  }

  /** Sends an impulse along a link at once, as when the link is new. */
  fire(link: string, delay = 0, brightness = 1.25, dur = 520): void {
    this.impulses.push({ link, backwards: false, start: this.scene.now() + delay, dur, brightness, depth: 0 });
  }

  /** Makes a card flash. */
  flash(id: string): void {
    this.flashes.push({ id, start: this.scene.now() });
  }

  /** Draws one frame; answers whether more frames are wanted. */
  draw(now: number): boolean {
    const canvas = this.canvas();
    if (!canvas) return false;
    const ctx = canvas.getContext('2d');
    if (!ctx) return false;
    if (this.live) this.schedule(now);
    const busy = this.glowing.length > 0 || this.impulses.length > 0 || this.flashes.length > 0;
    // An empty layer is left alone: clearing a full-size bitmap every frame is the costly part.
    if (!busy && !this.dirty) return this.live;
    this.dirty = busy;
    const ratio = Math.min(2, globalThis.devicePixelRatio || 1);
    const { w, h } = this.scene.canvasSize;
    if (canvas.width !== Math.round(w * ratio)) canvas.width = Math.round(w * ratio);
    if (canvas.height !== Math.round(h * ratio)) canvas.height = Math.round(h * ratio);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, canvas.width, canvas.height);
    const v = this.scene.viewport;
    ctx.setTransform(ratio * v.zoom, 0, 0, ratio * v.zoom, ratio * v.x, ratio * v.y);
    this.drawGlows(ctx);
    if (!this.live) {
      this.impulses = [];
      this.flashes = [];
      return this.glowing.length > 0 && now - this.lastDrawn < 1000;
    }
    this.lastDrawn = now;
    this.drawImpulses(ctx, now);
    this.drawFlashes(ctx, now);
    return true;
  }

  private canvas(): HTMLCanvasElement | null {
    return this.scene.layers?.activity ?? null;
  }

  private drawGlows(ctx: CanvasRenderingContext2D): void {
    for (const id of this.glowing) {
      const p = this.scene.positions.get(id);
      if (!p) continue;
      const r = 0.95 * Math.max(this.scene.sizeOf(id).w, 120);
      const gradient = ctx.createRadialGradient(p.x, p.y, 0, p.x, p.y, r);
      gradient.addColorStop(0, this.colours.glow);
      gradient.addColorStop(1, 'rgba(0,0,0,0)');
      ctx.fillStyle = gradient;
      ctx.fillRect(p.x - r, p.y - r, 2 * r, 2 * r);
    }
  }

  private schedule(now: number): void {
    const links = this.scene.drawnLinks;
    const f = this.scene.positions.size > 300 ? 0.45 : 1;
    const seen = this.scene.visibleWorld(60);
    const inView = links.filter((link) => {
      const a = this.scene.positions.get(link.a);
      const b = this.scene.positions.get(link.b);
      return a && b && Math.max(a.x, b.x) >= seen.x && Math.min(a.x, b.x) <= seen.x + seen.w && Math.max(a.y, b.y) >= seen.y && Math.min(a.y, b.y) <= seen.y + seen.h;
    });
    const cap = Math.max(2, Math.round(inView.length * 0.05 * f));
    for (const link of inView) {
      const period = (16000 - link.strength * 2200) / f;
      const due = this.nextFire.get(link.id);
      if (due === undefined) {
        this.nextFire.set(link.id, now + (0.2 + this.random()) * period);
        continue;
      }
      if (now < due || this.impulses.length >= cap) continue;
      this.nextFire.set(link.id, now + (0.7 + this.random() * 0.7) * period);
      const a = this.scene.positions.get(link.a)!;
      const b = this.scene.positions.get(link.b)!;
      const chord = Math.hypot(b.x - a.x, b.y - a.y);
      this.impulses.push({
        link: link.id,
        backwards: !link.directed && this.random() < 0.5,
        start: now,
        dur: Math.min(1800, 600 + chord * 1.6),
        brightness: 0.75 + link.strength * 0.06,
        depth: 0,
      });
    }
  }

  private drawImpulses(ctx: CanvasRenderingContext2D, now: number): void {
    const byId = new Map(this.scene.drawnLinks.map((link) => [link.id, link]));
    const zoom = this.scene.viewport.zoom;
    this.impulses = this.impulses.filter((impulse) => {
      const link = byId.get(impulse.link);
      const a = link && this.scene.positions.get(link.a);
      const b = link && this.scene.positions.get(link.b);
      if (!link || !a || !b) return false;
      if (now < impulse.start) return true;
      const t = (now - impulse.start) / impulse.dur;
      if (t >= 1) {
        this.flash(impulse.backwards ? link.a : link.b);
        return false;
      }
      const curve = linkCurve(a, b, link.kind, this.scene.curveStyle, seedOf(link.id));
      for (let i = 0; i < 8; i++) {
        const progress = ease(Math.max(0, t - i * 0.02));
        const p = pointAt(curve, impulse.backwards ? 1 - progress : progress);
        const scale = (0.6 + 0.4 * (1 - i / 7)) / Math.max(zoom, 0.55);
        ctx.globalAlpha = Math.min(1, impulse.brightness * (1 - i / 7) * (i === 0 ? 1 : 0.5));
        ctx.fillStyle = i === 0 ? this.colours.impulse : this.colours.spark;
        ctx.beginPath();
        ctx.arc(p.x, p.y, (i === 0 ? 2.6 : 1.8) * scale, 0, 2 * Math.PI);
        ctx.fill();
      }
      ctx.globalAlpha = 1;
      return true;
    });
  }

  private drawFlashes(ctx: CanvasRenderingContext2D, now: number): void {
    const zoom = this.scene.viewport.zoom;
    this.flashes = this.flashes.filter((flash) => {
      const t = (now - flash.start) / 600;
      const p = this.scene.positions.get(flash.id);
      if (t >= 1 || !p) return false;
      const { w, h } = this.scene.sizeOf(flash.id);
      ctx.globalAlpha = 0.5 * (1 - t);
      ctx.strokeStyle = this.colours.impulse;
      ctx.lineWidth = 1.5 / zoom;
      ctx.beginPath();
      ctx.ellipse(p.x, p.y, w / 2 + 4 + 14 * t, h / 2 + 4 + 14 * t, 0, 0, 2 * Math.PI);
      ctx.stroke();
      ctx.globalAlpha = 1;
      return true;
    });
  }
}
