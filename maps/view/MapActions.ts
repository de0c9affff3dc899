import { Listeners } from '../../core/state';
import { LAYOUT_LABELS, type LayoutName, type MapStore } from '../model';
import type { Point } from '../scene/viewport';
import { bestInDirection } from './keyCommands';

/** The scene operations the actions use; a fake stands in for it in tests. */
export interface SceneControl {
  finalPos(id: string): Point | undefined;
  finalPositions(): Map<string, Point>;
  fit(ids?: Iterable<string>, options?: { maxZoom?: number; animate?: boolean }): void;
  focusOn(id: string, options?: { zoom?: number; animate?: boolean }): void;
  readonly activity: { fire(link: string, delay?: number): void; flash(id: string): void };
  /** Draws a new link in as if growing. */
  growEdge(id: string): void;
}

/** A toast's action button. */
export interface ToastAction {
  readonly label: string;
  readonly run: () => void;
}

/** The workspace services the map view asks for. */
export interface MapServices {
  toast(message: string, duration?: number, action?: ToastAction): void;
  /** Opens (creating if needed) an idea's notes page. */
  openNotes(ideaId: string): void;
  /** Whether the map can be edited now. */
  readOnly(): boolean;
  /** Gives an idea's notes page the idea's new title. */
  retitleNotes?(pageId: string, title: string): void;
}

/** The idea whose title is being edited, with the typed character that started it. */
export interface Renaming {
  readonly id: string;
  readonly seed: string | null;
}

/**
 * What the canvas, keyboard and toolbar do to the map: the view state (selection, renaming,
 * link mode) and every edit, turned into store operations.
 */
export class MapActions {
  selection: ReadonlySet<string> = new Set();
  selectedEdge: string | null = null;
  renaming: Renaming | null = null;
  linkSource: string | null = null;
  /** "map" after the user asked for the map settings; "auto" shows the panel only for a selection. */
  panelMode: 'auto' | 'map' = 'auto';
  /** Ideas waiting for the name of a new group. */
  grouping: readonly string[] | null = null;
  /** Ids created in the last moments, drawn sprouting. */
  fresh: ReadonlySet<string> = new Set();
  private version = 0;
  private readonly listeners = new Listeners();

  constructor(
    readonly store: MapStore,
    readonly scene: SceneControl,
    readonly services: MapServices,
  ) {}

  /** The change counter of the view state. */
  readonly getVersion = (): number => this.version;

  /** Adds a listener for view-state changes; returns its remover. */
  readonly subscribe = (listener: () => void): (() => void) => this.listeners.add(listener);

  private changed(): void {
    this.version++;
    this.listeners.notify();
  }

  private get editable(): boolean {
    return !this.services.readOnly();
  }

  /** Selects ideas; in link mode, picking another idea links the two. */
  select(ids: readonly string[], mode: 'replace' | 'toggle' | 'add' = 'replace'): void {
    if (this.linkSource !== null && mode === 'replace' && ids.length === 1 && ids[0] !== this.linkSource) {
      const source = this.linkSource;
      this.linkSource = null;
      this.connect(source, ids[0]!);
      return;
    }
    const next = new Set(mode === 'replace' ? [] : this.selection);
    for (const id of ids) {
      if (mode === 'toggle' && next.has(id)) next.delete(id);
      else next.add(id);
    }
    this.selection = next;
    this.selectedEdge = null;
    this.panelMode = 'auto';
    this.changed();
  }

  /** Shows the map settings in the side panel, with nothing selected. */
  showMapSettings(): void {
    this.selection = new Set();
    this.selectedEdge = null;
    this.panelMode = 'map';
    this.changed();
  }

  /** The idea under the pointer; its links are drawn lit. Not view state: changing it redraws nothing but links. */
  hovered: string | null = null;

  /** Remembers the hovered idea for link highlighting; answers whether it changed. */
  hover(id: string | null): boolean {
    if (this.hovered === id) return false;
    this.hovered = id;
    return true;
  }

  /** Selects one link. */
  selectEdge(id: string): void {
    this.selection = new Set();
    this.selectedEdge = id;
    this.changed();
  }

  /** Ends link mode and clears the selection and renaming. */
  clear(): void {
    this.linkSource = null;
    this.selection = new Set();
    this.selectedEdge = null;
    this.renaming = null;
    this.changed();
  }

  /** Starts link mode from the one selected idea. */
  startLinkMode(): void {
    const [only] = this.selection;
    if (this.selection.size !== 1 || only === undefined || !this.editable) return;
    this.linkSource = only;
    this.services.toast('Now click the idea to link to (Esc to cancel)');
    this.changed();
  }

  private reveal(id: string): void {
    for (const node of this.store.path(id).slice(0, -1)) {
      if (node.collapsed) this.store.updateNode(node.id, { collapsed: false }, { quiet: true });
    }
  }

  /** Opens the inline title editor on an idea. */
  startRename(id: string, seed: string | null = null): void {
    if (!this.editable || !this.store.node(id)) return;
    this.reveal(id);
    this.selection = new Set([id]);
    this.renaming = { id, seed };
    this.changed();
  }

  /** Ends renaming, storing the title if it changed, then adds a child or sibling if asked. */
  commitRename(id: string, text: string, then: 'child' | 'sibling' | null = null): void {
    this.renaming = null;
    const title = text.replace(/\s+/g, ' ').trim();
    if (this.store.node(id) && this.store.node(id)!.title !== title) this.rename(id, title);
    this.changed();
    if (then === 'child') this.addChild(id);
    else if (then === 'sibling') this.addSibling(id);
  }

  /** Ends renaming without storing. */
  cancelRename(): void {
    this.renaming = null;
    this.changed();
  }

  /**
   * Stores a new title, also on the idea's notes page. The inline editor commits once, so its
   * rename is one undo step; the panel's field renames as it is typed, merging each burst.
   */
  rename(id: string, title: string, merge = false): void {
    if (!this.editable) return;
    this.store.updateNode(id, { title }, { merge });
    const pageId = this.store.node(id)?.pageId;
    if (pageId) this.services.retitleNotes?.(pageId, title);
  }

  /** Asks for a new group's name for these ideas. */
  group(ids: readonly string[]): void {
    if (!this.editable || ids.length === 0) return;
    this.grouping = ids;
    this.changed();
  }

  /** Ends the new-group question: a name makes the group, null drops it. */
  finishGroup(label: string | null): void {
    const ids = this.grouping;
    this.grouping = null;
    if (ids && label !== null) this.store.addGroup(label.trim(), ids);
    this.changed();
  }

  private sprouted(id: string): string {
    this.fresh = new Set([...this.fresh, id]);
    setTimeout(() => {
      const next = new Set(this.fresh);
      next.delete(id);
      this.fresh = next;
      this.changed();
    }, 700);
    return id;
  }

  /** Adds a child (expanding a collapsed idea) and starts naming it. */
  addChild(id: string): void {
    if (!this.editable || !this.store.node(id)) return;
    if (this.store.node(id)!.collapsed) this.store.updateNode(id, { collapsed: false });
    this.startRename(this.sprouted(this.store.addChild(id)));
  }

  /** Adds a sibling and starts naming it. */
  addSibling(id: string): void {
    if (!this.editable || !this.store.node(id)) return;
    this.startRename(this.sprouted(this.store.addSibling(id)));
  }

  /** A new idea where the user double-clicked empty canvas. */
  createAt(point: Point): void {
    if (!this.editable) return;
    const layout = this.store.snapshot().meta.layout;
    const central = this.store.centralId;
    const id =
      layout === 'free' || central === null
        ? this.store.addNode({ x: point.x, y: point.y, size: 2 })
        : this.store.addChild(central);
    this.startRename(this.sprouted(id));
  }

  /** A child dragged out of an idea's link port into empty space. */
  sprout(id: string, point: Point): void {
    if (!this.editable || !this.store.node(id)) return;
    if (this.store.node(id)!.collapsed) this.store.updateNode(id, { collapsed: false });
    const free = this.store.snapshot().meta.layout === 'free';
    this.startRename(this.sprouted(this.store.addChild(id, free ? { x: point.x, y: point.y } : {})));
  }

  /** Links two ideas, or selects their existing link. */
  connect(a: string, b: string): void {
    if (!this.editable) return;
    const existing = this.store.edgeBetween(a, b);
    if (existing) {
      this.services.toast('Those ideas are already linked');
      this.selectEdge(existing.id);
      return;
    }
    const id = this.store.addEdge(a, b, { strength: 2 });
    if (id !== null) {
      this.scene.growEdge(id);
      this.scene.activity.flash(a);
      this.scene.activity.fire(id, 300);
    }
    this.changed();
  }

  /** Moves an idea under another; refused moves into its own branch say so. */
  reparent(id: string, parent: string): void {
    if (!this.editable) return;
    if (!this.store.reparent(id, parent)) this.services.toast('An idea can’t move inside its own branch');
  }

  /** Ends a drag: free positions are stored, automatic layouts take the ideas back and offer to arrange freely. */
  commitDrag(positions: ReadonlyMap<string, Point>, layoutBack: () => void): void {
    if (!this.editable) return;
    const layout = this.store.snapshot().meta.layout as LayoutName;
    if (layout === 'free') {
      this.store.setPositions(positions);
      return;
    }
    const arrangement = new Map([...this.scene.finalPositions(), ...positions]);
    layoutBack();
    this.services.toast(`${LAYOUT_LABELS[layout] ?? 'This layout'} arranges this view automatically.`, 7000, {
      label: 'Arrange freely from here',
      run: () =>
        this.store.transact(() => {
          this.store.setPositions(arrangement);
          this.store.setLayout('free');
        }),
    });
  }

  /** Flips an idea with children between collapsed and expanded. */
  toggleCollapse(id: string): void {
    const node = this.store.node(id);
    if (!node || this.store.childrenOf(id).length === 0) return;
    this.store.updateNode(id, { collapsed: !node.collapsed });
  }

  /**
   * Deletes ideas; when they have ideas underneath, `confirm` is asked how (branch or lift).
   * Answers the toast text, or null when nothing was deleted.
   */
  remove(ids: readonly string[], confirm: (count: number, underneath: number) => Promise<'branch' | 'lift' | null>): Promise<void> {
    if (!this.editable) return Promise.resolve();
    const central = this.store.centralId;
    const wanted = ids.filter((id) => id !== central && this.store.node(id));
    if (wanted.length === 0) {
      if (central !== null && ids.includes(central)) this.services.toast('The central idea can’t be deleted');
      return Promise.resolve();
    }
    const affected = new Set(wanted.flatMap((id) => [id, ...this.store.descendants(id)]));
    const run = (mode: 'branch' | 'lift'): void => {
      const removed = this.store.deleteNodes(wanted, mode);
      if (removed.length === 0) return;
      this.selection = new Set();
      this.changed();
      const text = `${wanted.length === 1 ? 'Idea' : `${wanted.length} ideas`} deleted`;
      this.services.toast(text, 6000, { label: 'Undo', run: () => this.store.undo.undo() });
    };
    if (affected.size === wanted.length) {
      run('branch');
      return Promise.resolve();
    }
    return confirm(wanted.length, affected.size - wanted.length).then((mode) => {
      if (mode) run(mode);
    });
  }

  /** Duplicates the selected tops of branches in one step and selects the copies. */
  duplicate(ids: readonly string[]): void {
    if (!this.editable) return;
    const tops = ids.filter((id) => !ids.some((other) => other !== id && this.store.isAncestor(other, id)));
    const copies: string[] = [];
    this.store.transact(() => {
      for (const id of tops) {
        const copy = this.store.duplicate(id);
        if (copy !== null) copies.push(copy);
      }
    });
    this.select(copies);
  }

  /** Moves the selection with an arrow: to the best idea in that direction. */
  moveSelection(dx: number, dy: number): void {
    const [only] = this.selection;
    const central = this.store.centralId;
    if (only === undefined) {
      if (central !== null) this.select([central]);
      return;
    }
    const from = this.scene.finalPos(only);
    if (!from) return;
    const candidates = this.scene.finalPositions();
    candidates.delete(only);
    const next = bestInDirection(from, { dx, dy }, candidates, new Set(this.store.neighbours(only)));
    if (next !== null) this.select([next]);
  }

  /** Moves the selected ideas by a step in the free layout, stored at once. */
  nudge(dx: number, dy: number): void {
    if (!this.editable || this.store.snapshot().meta.layout !== 'free') return;
    const moved = new Map<string, Point>();
    for (const id of this.selection) {
      const p = this.scene.finalPos(id);
      if (p) moved.set(id, { x: p.x + dx, y: p.y + dy });
    }
    this.store.setPositions(moved);
  }

  /** Switches the arrangement. */
  setLayout(name: LayoutName): void {
    if (this.editable) this.store.setLayout(name);
  }
}
