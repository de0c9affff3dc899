import type { Viewport } from '../model';
import type { Box, Point } from '../scene/viewport';
import type { MapActions } from './MapActions';

/** A pointer event as the canvas sees it: canvas-relative screen pixels and what was hit. */
export interface PointerInfo {
  readonly x: number;
  readonly y: number;
  readonly button: number;
  readonly shift: boolean;
  readonly mod: boolean;
  readonly alt: boolean;
  readonly time: number;
  /** The idea card under the pointer, if any. */
  readonly idea: string | null;
  /** Whether the press was on an idea's link port. */
  readonly port: boolean;
  /** The link under the pointer, if any. */
  readonly link: string | null;
  /** Whether the press was on an idea's title. */
  readonly onTitle?: boolean;
  /** Which pointer (finger) this is; presses without one count as the mouse. */
  readonly pointer?: number;
}

/** The scene operations gestures use. */
export interface GestureScene {
  readonly viewport: Viewport;
  readonly detail: 'near' | 'mid' | 'far';
  worldAt(screen: Point): Point;
  panBy(dx: number, dy: number): void;
  zoomAt(screen: Point, factor: number): void;
  flingWith(vx: number, vy: number): void;
  place(positions: ReadonlyMap<string, Point>): void;
  finalPos(id: string): Point | undefined;
  finalPositions(): Map<string, Point>;
  nodeAt(world: Point): string | null;
  /** Puts dragged ideas back at their laid-out places. */
  settle(): void;
}

type Press =
  | { kind: 'pan'; start: Point; last: Point; moved: boolean; samples: { x: number; y: number; t: number }[]; spaceHeld: boolean }
  | { kind: 'box'; start: Point; last: Point }
  | { kind: 'drag'; start: Point; last: Point; moved: boolean; ids: string[]; origin: Map<string, Point>; pressed: string; wasSelected: boolean; modifier: boolean; alt: boolean; onTitle: boolean }
  | { kind: 'link'; source: string; start: Point; last: Point }
  | { kind: 'pinch'; mid: Point; distance: number };

const midpoint = (a: Point, b: Point): Point => ({ x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 });

/**
 * Turns pointer and wheel input on the canvas into scene moves and map actions: panning with
 * a fling, box selection, dragging (and Alt-dropping onto a new parent), linking from a port.
 */
export class CanvasGestures {
  private press: Press | null = null;
  /** The hovered drop target while linking or Alt-dragging. */
  dropTarget: string | null = null;
  /** Held space bar: every press pans. */
  spaceHeld = false;
  private onOverlay: () => void = () => {};
  /** Where each pressed pointer is, so that a second finger turns the press into a pinch. */
  private readonly pointers = new Map<number, Point>();
  /** The scale of a platform pinch gesture so far. */
  private gestureScale = 1;
  private renameTimer: ReturnType<typeof setTimeout> | null = null;

  constructor(
    private readonly scene: GestureScene,
    private readonly actions: MapActions,
    private readonly editable: () => boolean,
  ) {}

  /** Sets what is called when the drawn overlay (selection box, link preview, drop target) changes. */
  setOverlay(listener: () => void): void {
    this.onOverlay = listener;
  }

  /** Holds or releases the space bar's pan mode. */
  setSpace(held: boolean): void {
    this.spaceHeld = held;
  }

  /** The selection rectangle in screen pixels while box-selecting. */
  get box(): Box | null {
    const p = this.press;
    if (p?.kind !== 'box') return null;
    return { x: Math.min(p.start.x, p.last.x), y: Math.min(p.start.y, p.last.y), w: Math.abs(p.last.x - p.start.x), h: Math.abs(p.last.y - p.start.y) };
  }

  /** The link preview's ends in world pixels while linking. */
  get linkPreview(): { from: Point; to: Point } | null {
    const p = this.press;
    if (p?.kind !== 'link') return null;
    const from = this.scene.finalPos(p.source);
    return from ? { from, to: this.scene.worldAt(p.last) } : null;
  }

  private hitIdea(e: PointerInfo): string | null {
    if (e.idea !== null) return e.idea;
    if (this.scene.detail === 'far' && e.link === null) return this.scene.nodeAt(this.scene.worldAt(e))
    return null;
  }

  /** A press on the canvas. */
  down(e: PointerInfo): void {
    if (e.button === 2) return;
    this.cancelRenameTimer();
    const point = { x: e.x, y: e.y };
    this.pointers.set(e.pointer ?? -1, point);
    if (this.pointers.size === 2) {
      this.startPinch();
      return;
    }
    if (this.pointers.size > 2) return;
    const idea = this.hitIdea(e);
    if (e.button === 1 || this.spaceHeld || (idea === null && e.link === null && !e.shift && e.button === 0)) {
      this.press = { kind: 'pan', start: point, last: point, moved: false, samples: [{ ...point, t: e.time }], spaceHeld: this.spaceHeld };
      return;
    }
    if (idea === null) {
      if (e.link !== null && !e.shift) this.actions.selectEdge(e.link);
      else if (e.shift) this.press = { kind: 'box', start: point, last: point };
      return;
    }
    if (e.port && this.editable()) {
      this.press = { kind: 'link', source: idea, start: point, last: point };
      this.onOverlay();
      return;
    }
    const modifier = e.shift || e.mod;
    const wasSelected = this.actions.selection.has(idea);
    if (modifier) this.actions.select([idea], 'toggle');
    else if (!wasSelected) this.actions.select([idea]);
    const ids = modifier || wasSelected ? [...this.actions.selection] : [idea];
    const origin = new Map(ids.flatMap((id) => (this.scene.finalPos(id) ? [[id, this.scene.finalPos(id)!] as const] : [])));
    this.press = { kind: 'drag', start: point, last: point, moved: false, ids, origin, pressed: idea, wasSelected, modifier, alt: e.alt, onTitle: e.onTitle ?? false };
  }

  /** Two fingers down: whatever the first one started gives way to panning and zooming. */
  private startPinch(): void {
    if (this.press?.kind === 'drag' && this.press.moved) this.scene.settle();
    this.dropTarget = null;
    const [a, b] = [...this.pointers.values()] as [Point, Point];
    this.press = { kind: 'pinch', mid: midpoint(a, b), distance: Math.hypot(b.x - a.x, b.y - a.y) };
    this.onOverlay();
  }

  /** A pointer move. */
  move(e: PointerInfo): void {
    const p = this.press;
    const point = { x: e.x, y: e.y };
    if (this.pointers.has(e.pointer ?? -1)) this.pointers.set(e.pointer ?? -1, point);
    if (!p) return;
    if (p.kind === 'pinch') {
      if (this.pointers.size !== 2) return;
      const [a, b] = [...this.pointers.values()] as [Point, Point];
      const mid = midpoint(a, b);
      const distance = Math.hypot(b.x - a.x, b.y - a.y);
      this.scene.panBy(mid.x - p.mid.x, mid.y - p.mid.y);
      if (p.distance > 0 && distance > 0) this.scene.zoomAt(mid, distance / p.distance);
      p.mid = mid;
      p.distance = distance;
      return;
    }
    if (p.kind === 'pan') {
      if (!p.moved && Math.hypot(point.x - p.start.x, point.y - p.start.y) < 3) return;
      p.moved = true;
      this.scene.panBy(point.x - p.last.x, point.y - p.last.y);
      p.last = point;
      p.samples.push({ ...point, t: e.time });
      if (p.samples.length > 6) p.samples.shift();
      return;
    }
    p.last = point;
    if (p.kind === 'box') {
      this.onOverlay();
      return;
    }
    if (p.kind === 'link') {
      const target = e.idea ?? this.scene.nodeAt(this.scene.worldAt(point));
      this.dropTarget = target !== p.source ? target : null;
      this.onOverlay();
      return;
    }
    if (!this.editable()) return;
    if (!p.moved && Math.hypot(point.x - p.start.x, point.y - p.start.y) < 4) return;
    p.moved = true;
    const zoom = this.scene.viewport.zoom;
    const dx = (point.x - p.start.x) / zoom;
    const dy = (point.y - p.start.y) / zoom;
    const moved = new Map<string, Point>();
    for (const [id, at] of p.origin) moved.set(id, { x: at.x + dx, y: at.y + dy });
    this.scene.place(moved);
    if ((p.alt || e.alt) && p.ids.length === 1) {
      const under = this.scene.nodeAt(this.scene.worldAt(point));
      this.dropTarget = under !== p.pressed ? under : null;
      this.onOverlay();
    }
  }

  /** The release of a press. */
  up(e: PointerInfo): void {
    this.pointers.delete(e.pointer ?? -1);
    const p = this.press;
    this.press = null;
    // Lifting one finger of a pinch ends it; the other finger starts nothing until pressed again.
    if (!p || p.kind === 'pinch') return;
    if (p.kind === 'pan') {
      if (!p.moved) {
        if (!p.spaceHeld) this.actions.clear();
        return;
      }
      const first = p.samples[0]!;
      const last = p.samples.at(-1)!;
      if (e.time - last.t <= 60 && last.t > first.t) this.scene.flingWith((last.x - first.x) / (last.t - first.t), (last.y - first.y) / (last.t - first.t));
      return;
    }
    if (p.kind === 'box') {
      const box = { x: Math.min(p.start.x, p.last.x), y: Math.min(p.start.y, p.last.y), w: Math.abs(p.last.x - p.start.x), h: Math.abs(p.last.y - p.start.y) };
      const a = this.scene.worldAt(box);
      const b = this.scene.worldAt({ x: box.x + box.w, y: box.y + box.h });
      const inside = [...this.scene.finalPositions()].filter(([, q]) => q.x >= a.x && q.x <= b.x && q.y >= a.y && q.y <= b.y).map(([id]) => id);
      this.actions.select(inside, 'add');
      this.onOverlay();
      return;
    }
    if (p.kind === 'link') {
      const target = this.dropTarget;
      this.dropTarget = null;
      this.onOverlay();
      if (target !== null) this.actions.connect(p.source, target);
      else {
        const from = this.scene.finalPos(p.source);
        const at = this.scene.worldAt({ x: e.x, y: e.y });
        if (from && Math.hypot(at.x - from.x, at.y - from.y) > 60 / this.scene.viewport.zoom) this.actions.sprout(p.source, at);
      }
      return;
    }
    const target = this.dropTarget;
    this.dropTarget = null;
    if (!p.moved) {
      if (!p.modifier && p.wasSelected && this.actions.selection.size === 1 && p.onTitle) {
        this.renameTimer = setTimeout(() => this.actions.startRename(p.pressed), 280);
      } else if (!p.modifier && p.wasSelected && this.actions.selection.size > 1) this.actions.select([p.pressed]);
      return;
    }
    if (target !== null) {
      this.onOverlay();
      this.scene.settle();
      this.actions.reparent(p.pressed, target);
      return;
    }
    const positions = new Map<string, Point>();
    for (const id of p.ids) {
      const at = this.scene.finalPos(id);
      if (at) positions.set(id, at);
    }
    this.actions.commitDrag(positions, () => this.scene.settle());
  }

  /** A double-click: opens an idea's notes page, or makes a new idea on empty canvas. */
  doubleClick(e: PointerInfo): void {
    this.cancelRenameTimer();
    // The card box counts too: a double-click lands on the canvas once the pointer was captured.
    const idea = e.idea ?? (e.link === null ? this.scene.nodeAt(this.scene.worldAt(e)) : null);
    if (idea !== null) this.actions.services.openNotes(idea);
    else if (e.link === null && this.editable()) this.actions.createAt(this.scene.worldAt(e));
  }

  /** A wheel turn: zoom with Ctrl or Meta (trackpad pinch), else pan. Returns the zoom factor used, if any. */
  wheel(e: { x: number; y: number; dx: number; dy: number; mode: number; zoom: boolean }, zoomAt: (p: Point, factor: number) => void): void {
    const unit = e.mode === 1 ? 16 : e.mode === 2 ? 400 : 1;
    if (e.zoom) zoomAt({ x: e.x, y: e.y }, Math.exp(-e.dy * unit * 0.0024));
    else this.scene.panBy(-e.dx * unit, -e.dy * unit);
  }

  /** A platform pinch gesture (trackpads in WebKit): zooms about the point by the change in scale. */
  pinchGesture(phase: 'start' | 'change', scale: number, at: Point): void {
    if (phase === 'start' || !(scale > 0)) {
      this.gestureScale = scale > 0 ? scale : 1;
      return;
    }
    this.scene.zoomAt(at, scale / this.gestureScale);
    this.gestureScale = scale;
  }

  private cancelRenameTimer(): void {
    if (this.renameTimer) clearTimeout(this.renameTimer);
    this.renameTimer = null;
  }

  /** Stops a pending rename. */
  dispose(): void {
    this.cancelRenameTimer();
  }
}
