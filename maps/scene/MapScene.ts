import type { Viewport } from '../model/records';
import { ActivityLayer } from './ActivityLayer';
import type { Minimap } from './Minimap';
import { CULL_ABOVE, CULL_MARGIN, culled, levelOfDetail, type Detail } from './detail';
import type { CurveStyle } from './geometry';
import { GroupOutlines, type DrawnGroup } from './GroupOutlines';
import { LinkGrowth } from './LinkGrowth';
import { LinkLayer } from './LinkLayer';
import type { DrawnLink } from './links';
import { boxAround, clampZoom, clearArea, fitBox, layerExtent, toWorld, unionOf, visibleWorld, zoomAbout, type Box, type Point } from './viewport';

/** The elements a scene draws into. */
export interface SceneLayers {
  readonly canvas: HTMLElement;
  readonly world: SVGGElement;
  readonly ideas: HTMLElement;
  readonly activity: HTMLCanvasElement | null;
  readonly grid?: HTMLElement | null;
  /** An all but invisible box under the cards spanning the map (see `writeExtent`). */
  readonly extent?: HTMLElement | null;
}

/** What the scene tells its view. */
export interface SceneHooks {
  onFrame?: () => void;
  onViewport?: (v: Viewport) => void;
  onViewportIdle?: (v: Viewport) => void;
  /** A card's measured size changed. */
  onMeasure?: () => void;
}

interface Tween {
  readonly from: Point;
  readonly to: Point;
  readonly start: number;
  readonly dur: number;
}

interface ViewTween {
  readonly from: Viewport;
  readonly to: Viewport;
  readonly start: number;
  readonly dur: number;
}

const UNMEASURED = { w: 160, h: 40 };
const easeInOut = (t: number) => (t < 0.5 ? 4 * t * t * t : 1 - (-2 * t + 2) ** 3 / 2);
const easeOut = (t: number) => 1 - (1 - t) ** 3;

/**
 * The drawing engine of a map: the viewport, where every card stands and how it moves there,
 * links as vector paths, culling and level of detail. It never writes to the map.
 */
export class MapScene {
  readonly hooks: SceneHooks = {};
  /** Whether motion is reduced; animations then jump to their end. */
  reducedMotion = false;
  curveStyle: CurveStyle = 'organic';
  viewport: Viewport = { x: 0, y: 0, zoom: 1 };
  detail: Detail = 'near';
  readonly activity = new ActivityLayer(this);
  private readonly growth = new LinkGrowth();
  private readonly groupOutlines = new GroupOutlines();

  /** The layers drawn into, while attached. */
  layers: SceneLayers | null = null;
  private size = { w: 800, h: 600 };
  private insetsNow = { top: 0, right: 0, bottom: 0, left: 0 };
  private readonly pos = new Map<string, Point>();
  private targets: ReadonlyMap<string, Point> = new Map();
  private readonly tweens = new Map<string, Tween>();
  private readonly cards = new Map<string, HTMLElement>();
  private readonly measured = new Map<string, { w: number; h: number }>();
  private links: DrawnLink[] = [];
  private readonly linkLayer = new LinkLayer();
  private lit = new Set<string>();
  private viewTween: ViewTween | null = null;
  private fling: { vx: number; vy: number; last: number } | null = null;
  private frame = 0;
  private idleTimer: ReturnType<typeof setTimeout> | null = null;
  private cullTimer: ReturnType<typeof setTimeout> | null = null;
  private movingTimer: ReturnType<typeof setTimeout> | null = null;
  private movedAt = 0;
  private hidden = { ideas: new Set<string>(), links: new Set<string>() };
  private extent: Box | null = null;
  private placedVersion = 0;
  private readonly resize = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver((entries) => this.onResize(entries));

  constructor(readonly now: () => number = () => performance.now()) {}

  /** Sets some of the hooks. */
  setHooks(hooks: SceneHooks): void {
    Object.assign(this.hooks, hooks);
  }

  /** Sets how tree links bend. */
  setCurveStyle(style: CurveStyle): void {
    if (this.curveStyle === style) return;
    this.curveStyle = style;
    this.request(true);
  }

  /** Sets whether motion is reduced. */
  setReducedMotion(reduced: boolean): void {
    this.reducedMotion = reduced;
  }

  /** Starts drawing into the layers and following their size. */
  attach(layers: SceneLayers): void {
    this.layers = layers;
    this.size = { w: layers.canvas.clientWidth || 800, h: layers.canvas.clientHeight || 600 };
    this.resize?.observe(layers.canvas);
    for (const card of this.cards.values()) this.resize?.observe(card);
    this.extent = null;
    this.writeExtent(this.bounds());
    this.applyViewport();
    this.request();
  }

  /** The canvas size in screen pixels. */
  get canvasSize(): { w: number; h: number } {
    return this.size;
  }

  private onResize(entries: ResizeObserverEntry[]): void {
    // An observer reports every element once when it starts watching it; only a real change counts.
    let changed = false;
    for (const entry of entries) {
      const el = entry.target as HTMLElement;
      if (el === this.layers?.canvas) {
        if (this.size.w !== el.clientWidth || this.size.h !== el.clientHeight) changed = true;
        this.size = { w: el.clientWidth, h: el.clientHeight };
        continue;
      }
      const id = el.dataset.ideaId;
      if (!id || this.cards.get(id) !== el) continue;
      const old = this.measured.get(id);
      const w = el.offsetWidth;
      const h = el.offsetHeight;
      // A culled card is not drawn and measures nothing: it keeps the size it had.
      if ((w === 0 && h === 0) || (old && old.w === w && old.h === h)) continue;
      this.measured.set(id, { w, h });
      changed = true;
    }
    if (!changed) return;
    this.placedVersion++;
    this.hooks.onMeasure?.();
    this.request(true);
  }

  /** Registers (or, with null, forgets) the card element of an idea. */
  registerCard(id: string, el: HTMLElement | null): void {
    const old = this.cards.get(id);
    if (old === el) return;
    if (old) this.resize?.unobserve(old);
    if (!el) {
      this.cards.delete(id);
      return;
    }
    this.cards.set(id, el);
    el.dataset.ideaId = id;
    // An attribute, not a class: the view sets each card's classes and would drop one it did not set.
    el.toggleAttribute('data-culled', this.hidden.ideas.has(id));
    if (el.offsetWidth > 0) this.measured.set(id, { w: el.offsetWidth, h: el.offsetHeight });
    this.placedVersion++;
    this.resize?.observe(el);
    this.writeCard(id);
  }

  /** The measured card size, when the card has been laid out. */
  measuredSize(id: string): { w: number; h: number } | undefined {
    return this.measured.get(id);
  }

  /** The card size used for drawing: measured, else a default. */
  sizeOf(id: string): { w: number; h: number } {
    return this.measured.get(id) ?? UNMEASURED;
  }

  /** The links to draw. */
  setLinks(links: DrawnLink[]): void {
    this.links = links;
    this.linkLayer.keepOnly(new Set(links.map((l) => l.id)));
    this.request(true);
  }

  /** The groups to outline, with their drawn members. */
  setGroups(groups: readonly DrawnGroup[]): void {
    this.groupOutlines.setGroups(groups);
    this.request(true);
  }

  /** Draws a new link in as if growing (not with reduced motion). */
  growEdge(id: string, dur = 420): void {
    if (this.reducedMotion) return;
    this.growth.grow(id, dur, this.now());
    this.request(true);
  }

  /** Links touching these ideas are drawn lit. */
  setLit(ids: Iterable<string>): void {
    this.lit = new Set(ids);
    this.request(true);
  }

  /** Ideas drawn at full strength while a search or filter narrows the map; null when nothing is dimmed. */
  undimmed: ReadonlySet<string> | null = null;

  /** Dims every idea not in the set, and links unless both ends are in it. */
  setUndimmed(ids: ReadonlySet<string> | null): void {
    this.undimmed = ids;
    this.request(true);
  }

  /** The parts of the canvas covered by bars and panels. */
  insets(top: number, right: number, bottom: number, left: number): void {
    this.insetsNow = { top, right, bottom, left };
  }

  /** Moves ideas to new places, animated unless asked otherwise; ideas not named are dropped. */
  setTargets(
    positions: ReadonlyMap<string, Point>,
    { animate = true, spawn, stagger = 0, dur = 520 }: { animate?: boolean; spawn?: ReadonlyMap<string, Point>; stagger?: number; dur?: number } = {},
  ): void {
    this.targets = positions;
    for (const id of [...this.pos.keys()]) {
      if (!positions.has(id)) {
        this.pos.delete(id);
        this.tweens.delete(id);
      }
    }
    const now = this.now();
    let newIndex = 0;
    for (const [id, to] of positions) {
      const existing = this.pos.get(id);
      const start = existing ?? spawn?.get(id);
      const delay = !existing && stagger > 0 ? Math.min(14, newIndex++) * stagger : 0;
      const tween = this.tweens.get(id);
      if (tween && Math.hypot(tween.to.x - to.x, tween.to.y - to.y) < 0.5) continue;
      if (!animate || this.reducedMotion || !start || Math.hypot(start.x - to.x, start.y - to.y) < 0.5) {
        this.pos.set(id, to);
        this.tweens.delete(id);
      } else {
        this.pos.set(id, start);
        this.tweens.set(id, { from: start, to, start: now + delay, dur });
      }
      this.writeCard(id);
    }
    // Tweens run in a straight line from where ideas stand to their targets: both ends bound them.
    const ends = unionOf([...this.pos].flatMap(([id, p]) => [boxAround(p, this.sizeOf(id)), boxAround(positions.get(id) ?? p, this.sizeOf(id))]));
    this.writeExtent(ends);
    this.placedVersion++;
    this.request(true);
  }

  /** Takes dragged ideas back to their laid-out places. */
  settle(): void {
    this.setTargets(this.targets, { animate: true, dur: 420 });
  }

  /** Moves ideas at once, as while dragging. */
  place(positions: ReadonlyMap<string, Point>): void {
    for (const [id, p] of positions) {
      this.tweens.delete(id);
      this.pos.set(id, p);
      this.writeCard(id);
    }
    const placed = unionOf([...positions].map(([id, p]) => boxAround(p, this.sizeOf(id))));
    this.writeExtent(placed && this.extent ? unionOf([placed, this.extent]) : placed);
    this.placedVersion++;
    this.request(true);
  }

  /** Where an idea is going, or stands. */
  finalPos(id: string): Point | undefined {
    return this.tweens.get(id)?.to ?? this.pos.get(id);
  }

  /** Every placed idea's final position. */
  finalPositions(): Map<string, Point> {
    return new Map([...this.pos.keys()].map((id) => [id, this.finalPos(id)!]));
  }

  /** Sets the viewport, or animates to it. */
  setViewport(v: Viewport, { animate = false, dur = 380 }: { animate?: boolean; dur?: number } = {}): void {
    const to = { ...v, zoom: clampZoom(v.zoom) };
    this.fling = null;
    if (animate && !this.reducedMotion) this.viewTween = { from: this.viewport, to, start: this.now(), dur };
    else {
      this.viewTween = null;
      this.viewport = to;
      this.applyViewport();
    }
    this.request();
  }

  /** Pans at once, stopping any viewport animation and fling. */
  panBy(dx: number, dy: number): void {
    this.setViewport({ ...this.viewport, x: this.viewport.x + dx, y: this.viewport.y + dy });
  }

  /** Starts inertial panning with a velocity in pixels per millisecond. */
  flingWith(vx: number, vy: number): void {
    if (this.reducedMotion || Math.hypot(vx, vy) < 0.15) return;
    const clamp = (n: number) => Math.max(-4, Math.min(4, n));
    this.fling = { vx: clamp(vx), vy: clamp(vy), last: this.now() };
    this.request();
  }

  /** Zooms keeping the world point under the screen point in place. */
  zoomAt(screen: Point, factor: number, { animate = false }: { animate?: boolean } = {}): void {
    const base = this.viewTween?.to ?? this.viewport;
    this.setViewport(zoomAbout(base, screen, factor), { animate, dur: 220 });
  }

  /** The union of the ideas' boxes at their final positions. */
  bounds(ids?: Iterable<string>): Box | null {
    const list = ids ? [...ids] : [...this.pos.keys()];
    return unionOf(list.filter((id) => this.pos.has(id)).map((id) => boxAround(this.finalPos(id)!, this.sizeOf(id))));
  }

  /** Frames the ideas in the clear area. */
  fit(ids?: Iterable<string>, { padding = 60, maxZoom = 1.2, animate = false }: { padding?: number; maxZoom?: number; animate?: boolean } = {}): void {
    const box = this.bounds(ids);
    if (!box) return;
    this.setViewport(fitBox(box, this.clear(), { padding, maxZoom }), { animate });
  }

  /** Centres an idea in the clear area. */
  focusOn(id: string, { zoom, animate = true }: { zoom?: number; animate?: boolean } = {}): void {
    const p = this.finalPos(id);
    if (!p) return;
    const z = clampZoom(zoom ?? Math.max(this.viewport.zoom, 0.8));
    const c = this.clear();
    this.setViewport({ x: c.x + c.w / 2 - p.x * z, y: c.y + c.h / 2 - p.y * z, zoom: z }, { animate });
  }

  /** Pans just enough to show an idea with a margin. */
  ensureVisible(id: string, margin = 24): void {
    const p = this.finalPos(id);
    if (!p) return;
    const { w, h } = this.sizeOf(id);
    const v = this.viewTween?.to ?? this.viewport;
    const c = this.clear();
    const left = (p.x - w / 2) * v.zoom + v.x;
    const right = (p.x + w / 2) * v.zoom + v.x;
    const top = (p.y - h / 2) * v.zoom + v.y;
    const bottom = (p.y + h / 2) * v.zoom + v.y;
    let dx = 0;
    let dy = 0;
    if (left < c.x + margin) dx = c.x + margin - left;
    else if (right > c.x + c.w - margin) dx = c.x + c.w - margin - right;
    if (top < c.y + margin) dy = c.y + margin - top;
    else if (bottom > c.y + c.h - margin) dy = c.y + c.h - margin - bottom;
    if (Math.abs(dx) > 1 || Math.abs(dy) > 1) this.setViewport({ ...v, x: v.x + dx, y: v.y + dy }, { animate: true, dur: 260 });
  }

  /** The clear area of the canvas. */
  clear(): Box {
    return clearArea(this.size, this.insetsNow);
  }

  /** The world rectangle seen, grown by a margin in screen pixels. */
  visibleWorld(margin = 0): Box {
    return visibleWorld(this.viewport, this.size, margin);
  }

  /** The idea whose box, grown a little, holds the world point; the smallest box wins. */
  nodeAt(p: Point): string | null {
    const grow = 6 / this.viewport.zoom;
    let best: string | null = null;
    let bestArea = Infinity;
    for (const [id, at] of this.pos) {
      const { w, h } = this.sizeOf(id);
      if (Math.abs(p.x - at.x) <= w / 2 + grow && Math.abs(p.y - at.y) <= h / 2 + grow && w * h < bestArea) {
        best = id;
        bestArea = w * h;
      }
    }
    return best;
  }

  /** The world point under a screen point relative to the canvas. */
  worldAt(screen: Point): Point {
    return toWorld(this.viewport, screen);
  }

  /** Ideas hidden by culling. */
  get culledIdeas(): ReadonlySet<string> {
    return this.hidden.ideas;
  }

  /** A counter that moves whenever an idea moved or was measured anew: drawings made from the
   * positions and sizes can be kept while it stands still. */
  get positionsVersion(): number {
    return this.placedVersion;
  }

  /** The placed ideas' current positions. */
  get positions(): ReadonlyMap<string, Point> {
    return this.pos;
  }

  /** The drawn links. */
  get drawnLinks(): readonly DrawnLink[] {
    return this.links;
  }

  private request(linksDirty = false): void {
    if (linksDirty) this.linksDirty = true;
    if (this.frame !== 0 || typeof requestAnimationFrame === 'undefined') return;
    this.frame = requestAnimationFrame(() => {
      this.frame = 0;
      this.step();
    });
  }

  private linksDirty = true;
  private minimap: Minimap | null = null;
  private minimapDirty = true;

  /** Shows (or, with null, drops) the overview drawn after each frame that changed something. */
  setMinimap(minimap: Minimap | null): void {
    this.minimap = minimap;
    this.minimapDirty = true;
    this.request();
  }

  /** One frame: tweens, viewport animation, fling, then cards, links and the activity layer. */
  step(): void {
    const now = this.now();
    let moving = false;
    for (const [id, tween] of this.tweens) {
      if (now < tween.start) {
        moving = true;
        continue;
      }
      const t = Math.min(1, (now - tween.start) / tween.dur);
      const e = easeInOut(t);
      this.pos.set(id, { x: tween.from.x + (tween.to.x - tween.from.x) * e, y: tween.from.y + (tween.to.y - tween.from.y) * e });
      if (t >= 1) this.tweens.delete(id);
      else moving = true;
      this.writeCard(id);
      this.linksDirty = true;
      this.placedVersion++;
    }
    if (this.viewTween) {
      const { from, to, start, dur } = this.viewTween;
      const t = Math.min(1, (now - start) / dur);
      const e = easeOut(t);
      this.viewport = { x: from.x + (to.x - from.x) * e, y: from.y + (to.y - from.y) * e, zoom: from.zoom * (to.zoom / from.zoom) ** e };
      if (t >= 1) this.viewTween = null;
      else moving = true;
      this.applyViewport();
    }
    if (this.fling) {
      const elapsed = Math.min(48, now - this.fling.last);
      this.fling.last = now;
      this.viewport = { ...this.viewport, x: this.viewport.x + this.fling.vx * elapsed, y: this.viewport.y + this.fling.vy * elapsed };
      const decay = 0.9 ** (elapsed / 16);
      this.fling.vx *= decay;
      this.fling.vy *= decay;
      if (Math.hypot(this.fling.vx, this.fling.vy) < 0.02) this.fling = null;
      else moving = true;
      this.applyViewport();
    }
    if (this.linksDirty) {
      this.writeLinks();
      if (this.layers) this.groupOutlines.write(this.layers.world, this.pos, (id) => this.sizeOf(id));
      this.minimapDirty = true;
    }
    if (this.minimap && this.minimapDirty) {
      this.minimapDirty = false;
      this.minimap.draw();
    }
    if (this.growth.waiting) {
      this.growth.frame(
        { pathOf: (id) => this.linkLayer.pathOf(id), cardOf: (id) => this.cards.get(id), endsOf: (id) => this.links.find((link) => link.id === id) },
        now,
      );
      moving ||= this.growth.waiting;
    }
    const activityBusy = this.activity.draw(now);
    this.hooks.onFrame?.();
    if (moving || activityBusy) this.request();
  }

  private writeCard(id: string): void {
    const el = this.cards.get(id);
    const p = this.pos.get(id);
    if (!el || !p) return;
    const r = (n: number) => Math.round(n * 10) / 10;
    el.style.transform = `translate(${r(p.x)}px, ${r(p.y)}px) translate(-50%, -50%)`;
  }

  /**
   * Sizes the box under the cards. The card layer is composited on its own so that panning only
   * moves it; a layer whose cards lie sparsely over a large area is otherwise split by the
   * browser into hundreds of small layers, each costing time on every frame.
   */
  private writeExtent(needed: Box | null): void {
    const next = layerExtent(needed, this.extent);
    const el = this.layers?.extent;
    if (!next || next === this.extent || !el) return;
    this.extent = next;
    // Painted, yet no colour to see; set here because a style sheet minifier rounds it away.
    el.style.background = 'rgba(0, 0, 0, 0.0001)';
    el.style.left = `${next.x}px`;
    el.style.top = `${next.y}px`;
    el.style.width = `${next.w}px`;
    el.style.height = `${next.h}px`;
  }

  private writeLinks(): void {
    this.linksDirty = false;
    const world = this.layers?.world;
    if (!world) return;
    this.linkLayer.write(world, {
      links: this.links,
      positions: this.pos,
      hidden: this.hidden.links,
      lit: this.lit,
      undimmed: this.undimmed,
      style: this.curveStyle,
      measured: (id) => this.measured.get(id),
    });
  }

  private applyViewport(): void {
    const { x, y, zoom } = this.viewport;
    const layers = this.layers;
    this.minimapDirty = true;
    this.hooks.onViewport?.(this.viewport);
    if (!layers) return;
    // One transform per layer: moving the view moves the drawn layers (see `markMoving`).
    const transform = `translate(${x}px, ${y}px) scale(${zoom})`;
    layers.ideas.style.transform = transform;
    const links = layers.world.ownerSVGElement;
    if (links) links.style.transform = transform;
    // The grid has an element of its own: styles set on the canvas would restyle every card.
    if (layers.grid) {
      layers.grid.style.backgroundSize = `${24 * zoom}px ${24 * zoom}px`;
      layers.grid.style.backgroundPosition = `${x}px ${y}px`;
    }
    const portScale = String(Math.round(Math.min(2.4, Math.max(1, 1 / zoom)) * 20) / 20);
    if (layers.canvas.style.getPropertyValue('--nm-port-scale') !== portScale) layers.canvas.style.setProperty('--nm-port-scale', portScale);
    this.detail = levelOfDetail(zoom, this.pos.size);
    if (layers.canvas.dataset.detail !== this.detail) layers.canvas.dataset.detail = this.detail;
    this.markMoving(layers.canvas);
    this.scheduleCull();
    if (this.idleTimer) clearTimeout(this.idleTimer);
    this.idleTimer = setTimeout(() => this.hooks.onViewportIdle?.(this.viewport), 500);
  }

  /**
   * Marks the canvas as moving until 160 ms after the last viewport change. While it moves, the
   * style sheet gives the card and link layers composited layers of their own, so that a frame
   * only moves them; once still, they are drawn again at the zoom reached, sharp.
   */
  private markMoving(canvas: HTMLElement): void {
    this.movedAt = this.now();
    if (this.movingTimer) return;
    canvas.dataset.moving = '';
    const check = () => {
      const left = this.movedAt + 160 - this.now();
      if (left > 0) {
        this.movingTimer = setTimeout(check, left);
        return;
      }
      this.movingTimer = null;
      delete canvas.dataset.moving;
    };
    this.movingTimer = setTimeout(check, 160);
  }

  private scheduleCull(): void {
    if (this.cullTimer || this.pos.size <= CULL_ABOVE) {
      if (this.pos.size <= CULL_ABOVE && this.hidden.ideas.size > 0) this.applyCull();
      return;
    }
    this.cullTimer = setTimeout(() => {
      this.cullTimer = null;
      this.applyCull();
    }, 60);
  }

  private applyCull(): void {
    const next = culled(this.pos, (id) => this.sizeOf(id), this.links, this.visibleWorld(CULL_MARGIN));
    // Only the cards that change side are touched; the rest keep their style untouched.
    for (const id of this.hidden.ideas) if (!next.ideas.has(id)) this.cards.get(id)?.removeAttribute('data-culled');
    for (const id of next.ideas) if (!this.hidden.ideas.has(id)) this.cards.get(id)?.setAttribute('data-culled', '');
    const linksChanged = next.links.size !== this.hidden.links.size || [...next.links].some((id) => !this.hidden.links.has(id));
    this.hidden = next;
    if (linksChanged) this.request(true);
  }

  /** Stops every timer, frame and observer. */
  destroy(): void {
    if (this.frame !== 0) cancelAnimationFrame(this.frame);
    if (this.idleTimer) clearTimeout(this.idleTimer);
    if (this.cullTimer) clearTimeout(this.cullTimer);
    this.growth.dispose();
    if (this.movingTimer) clearTimeout(this.movingTimer);
    this.resize?.disconnect();
    this.layers = null;
  }
}
