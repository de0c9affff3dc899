import { Listeners } from '../../core/state';
import { startLayout, type LayoutOptions, type LayoutResult, type LayoutRun, type MapSnapshot } from '../model';

/** Positions to draw, and the arrangement they belong to. */
export interface Shown {
  readonly layout: string;
  readonly positions: LayoutResult;
}

/** How the arrangement gets time: a slice of work later, cancellable; and a clock. */
export interface ArrangementTiming {
  readonly later: (run: () => void) => () => void;
  readonly now: () => number;
  /** Milliseconds of work allowed at once when a layout is asked for, and in each later slice. */
  readonly firstBudget: number;
  readonly sliceBudget: number;
}

const DEFAULT_TIMING: ArrangementTiming = {
  later: (run) => {
    const timer = setTimeout(run, 0);
    return () => clearTimeout(timer);
  },
  now: () => performance.now(),
  firstBudget: 40,
  sliceBudget: 12,
};

interface Pending {
  readonly key: string;
  readonly layout: string;
  readonly run: LayoutRun;
  readonly interim: Shown;
  cancel: () => void;
}

/**
 * The arrangement the canvas shows. A layout that is quick to compute is answered at once; a
 * slow one (the force layout of a large map) is worked out in slices between frames while the
 * last arrangement stays on screen, and listeners hear when it is ready.
 */
export class Arrangement {
  private version = 0;
  private readonly listeners = new Listeners();
  private shown: (Shown & { readonly key: string }) | null = null;
  private pending: Pending | null = null;

  constructor(private readonly timing: ArrangementTiming = DEFAULT_TIMING) {}

  /** The change counter: it moves when a slow arrangement is ready. */
  readonly getVersion = (): number => this.version;

  /** Adds a listener for finished arrangements; returns its remover. */
  readonly subscribe = (listener: () => void): (() => void) => this.listeners.add(listener);

  /** Whether an arrangement is still being worked out. */
  get busy(): boolean {
    return this.pending !== null;
  }

  /**
   * What to draw for the arrangement identified by `key`: the finished positions, or while they
   * are worked out the last ones shown, with ideas new to them at their nearest placed ancestor.
   * Asking again with the same key answers the same record.
   */
  want(key: string, snapshot: MapSnapshot, layout: string, options: LayoutOptions): Shown {
    if (this.shown?.key === key) return this.shown;
    if (this.pending?.key === key) return this.pending.interim;
    this.pending?.cancel();
    this.pending = null;
    const run = startLayout(snapshot, layout, options);
    const { now } = this.timing;
    const done = run.step(now() + this.timing.firstBudget, now);
    if (done) {
      this.shown = { key, layout, positions: done };
      return this.shown;
    }
    const pending: Pending = { key, layout, run, interim: this.interimFor(snapshot, run), cancel: () => {} };
    this.pending = pending;
    this.slice(pending);
    return pending.interim;
  }

  /** Stops any work still under way. */
  dispose(): void {
    this.pending?.cancel();
    this.pending = null;
  }

  private slice(pending: Pending): void {
    pending.cancel = this.timing.later(() => {
      if (this.pending !== pending) return;
      const { now } = this.timing;
      const done = pending.run.step(now() + this.timing.sliceBudget, now);
      if (!done) {
        this.slice(pending);
        return;
      }
      this.pending = null;
      this.shown = { key: pending.key, layout: pending.layout, positions: done };
      this.version++;
      this.listeners.notify();
    });
  }

  private interimFor(snapshot: MapSnapshot, run: LayoutRun): Shown {
    const last = this.shown;
    if (!last) return { layout: 'radial', positions: new Map(run.start ?? []) };
    const positions: LayoutResult = new Map();
    const ids = run.start ? run.start.keys() : snapshot.nodes.keys();
    for (const id of ids) {
      let at: string | null = id;
      while (at !== null && !last.positions.has(at)) at = snapshot.parentOf.get(at) ?? null;
      const p = at === null ? run.start?.get(id) : last.positions.get(at);
      if (p) positions.set(id, p);
    }
    return { layout: last.layout, positions };
  }
}
