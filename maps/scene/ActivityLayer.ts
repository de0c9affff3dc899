import { FarShapes } from './FarShapes';
import { ShapeCache } from './ShapeCache';
import { exitParameter, linkCurve, pointAt, seedOf, type Curve } from './geometry';
import type { DrawnLink } from './links';
import type { MapScene } from './MapScene';
import { Sparks } from './Sparks';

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

/** Chained impulses go on from an arriving one this often, up to this depth. */
const CHAIN_CHANCE = 0.3;
const CHAIN_DEPTH = 1;

/**
 * The "living" bitmap layer drawn in world coordinates: glows behind selected ideas, the far
 * level's simple shapes, drifting sparks, impulses travelling (and chaining) along links and
 * flashes where they arrive. The living parts draw only while live and in view.
 */
export class ActivityLayer {
  /** Whether the living animation runs (preference on, motion allowed, canvas shown, page visible). */
  live = false;
  colours: ActivityColours = { glow: 'rgba(224, 168, 74, .13)', impulse: '#f7d892', spark: '#e0a84a' };
  random: () => number = Math.random;
  /** The small ideas drawn as shapes at the far level of detail. */
  readonly shapes = new FarShapes();
  private readonly shapeCache = new ShapeCache(this.shapes);
  private readonly sparks = new Sparks(() => this.random());
  private glowing: string[] = [];
  private impulses: Impulse[] = [];
  private flashes: Flash[] = [];
  private nextFire = new Map<string, number>();
  private lastDrawn = 0;
  private dirty = false;
  private linksSeen: readonly DrawnLink[] = [];
  private byId = new Map<string, DrawnLink>();
  private byIdea = new Map<string, DrawnLink[]>();

  constructor(private readonly scene: MapScene) {}

  /** Turns the living layer on or off; off, the sparks stop where they are and go. */
  setLive(live: boolean): void {
    if (this.live && !live) this.sparks.clear();
    this.live = live;
  }

  /** The colours, read from the canvas style of the current theme. */
  setColours(colours: ActivityColours, palette: Readonly<Record<string, string>>): void {
    this.colours = colours;
    this.shapes.palette = palette;
    this.dirty = true;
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
    this.index();
    const far = this.scene.detail === 'far' && this.shapes.size > 0;
    if (this.live) this.schedule(now);
    const busy = this.glowing.length > 0 || this.impulses.length > 0 || this.flashes.length > 0 || this.sparks.size > 0 || far;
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
    if (far) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      this.shapeCache.draw(ctx, this.scene, ratio);
      ctx.setTransform(ratio * v.zoom, 0, 0, ratio * v.zoom, ratio * v.x, ratio * v.y);
    }
    if (!this.live) {
      this.impulses = [];
      this.flashes = [];
      // Shapes are drawn again when the view moves; glows fade out of the loop within a second.
      return this.glowing.length > 0 && now - this.lastDrawn < 1000;
    }
    this.lastDrawn = now;
    this.sparks.draw(ctx, (id) => this.curveOf(id), v.zoom, this.colours.spark);
    this.drawImpulses(ctx, now);
    this.drawFlashes(ctx, now);
    return true;
  }

  /** Looks links up by id and by idea, rebuilt only when the drawn links change. */
  private index(): void {
    const links = this.scene.drawnLinks;
    if (links === this.linksSeen) return;
    this.linksSeen = links;
    this.byId = new Map(links.map((link) => [link.id, link]));
    this.byIdea = new Map();
    for (const link of links) {
      for (const end of [link.a, link.b]) {
        const list = this.byIdea.get(end);
        if (list) list.push(link);
        else this.byIdea.set(end, [link]);
      }
    }
  }

  private curveOf(id: string): Curve | null {
    const link = this.byId.get(id);
    const a = link && this.scene.positions.get(link.a);
    const b = link && this.scene.positions.get(link.b);
    return link && a && b ? linkCurve(a, b, link.kind, this.scene.curveStyle, seedOf(link.id)) : null;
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
    this.sparks.pick(now, inView, this.scene.viewport.zoom, f);
    const cap = Math.max(2, Math.round(inView.length * 0.05 * f));
    let ordinary = this.impulses.reduce((n, impulse) => n + (impulse.depth === 0 ? 1 : 0), 0);
    for (const link of inView) {
      const period = (16000 - link.strength * 2200) / f;
      const due = this.nextFire.get(link.id);
      if (due === undefined) {
        this.nextFire.set(link.id, now + (0.2 + this.random()) * period);
        continue;
      }
      if (now < due || ordinary >= cap) continue;
      ordinary++;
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
    const zoom = this.scene.viewport.zoom;
    const arrived: Impulse[] = [];
    this.impulses = this.impulses.filter((impulse) => {
      // A new link's impulse may be asked for before the link is drawn.
      if (now < impulse.start) return true;
      const link = this.byId.get(impulse.link);
      const a = link && this.scene.positions.get(link.a);
      const b = link && this.scene.positions.get(link.b);
      if (!link || !a || !b) return false;
      const t = (now - impulse.start) / impulse.dur;
      if (t >= 1) {
        arrived.push(impulse);
        return false;
      }
      const curve = linkCurve(a, b, link.kind, this.scene.curveStyle, seedOf(link.id));
      // The impulse travels between the cards, not under them.
      const half = (id: string) => {
        const size = this.scene.sizeOf(id);
        return { w: size.w / 2, h: size.h / 2 };
      };
      const from = exitParameter(curve, a, half(link.a), 0, 0.7, false);
      const to = exitParameter(curve, b, half(link.b), 0.3, 1, true);
      for (let i = 0; i < 8; i++) {
        const progress = ease(Math.max(0, t - i * 0.02));
        const along = from + (to - from) * progress;
        const p = pointAt(curve, impulse.backwards ? from + to - along : along);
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
    for (const impulse of arrived) this.arrive(impulse, now);
  }

  /** The arrival idea flashes, and a shallow impulse may travel on along another of its links. */
  private arrive(impulse: Impulse, now: number): void {
    const link = this.byId.get(impulse.link)!;
    const at = impulse.backwards ? link.a : link.b;
    this.flash(at);
    if (impulse.depth > CHAIN_DEPTH || this.random() >= CHAIN_CHANCE) return;
    const onward = chainOptions(this.byIdea.get(at) ?? [], at, link.id);
    if (onward.length === 0) return;
    const next = onward[Math.floor(this.random() * onward.length)]!;
    this.impulses.push({
      link: next.id,
      backwards: next.b === at,
      start: now + 70,
      dur: impulse.dur * (0.85 + this.random() * 0.25),
      brightness: impulse.brightness * 0.85,
      depth: impulse.depth + 1,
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

/** The links an impulse arriving at an idea may go on along: not back the same way, never against a direction. */
export function chainOptions(links: readonly DrawnLink[], at: string, came: string): DrawnLink[] {
  return links.filter((link) => link.id !== came && (link.a === at || (!link.directed && link.b === at)));
}
