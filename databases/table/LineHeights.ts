import { Listeners } from '../../core/state';
import { lineOffsets } from './virtualWindow';

/** The measured heights of drawn lines by line id; lines never drawn keep their estimate. */
export class LineHeights {
  private readonly heights = new Map<string, number>();
  private readonly listeners = new Listeners();
  private version = 0;

  /** Records a measured height; listeners hear of real changes only. */
  set(id: string, height: number): void {
    if (height <= 0 || this.heights.get(id) === height) return;
    this.heights.set(id, height);
    this.version += 1;
    this.listeners.notify();
  }

  /** The top of every line and the total height, measured where known, estimated elsewhere. */
  offsets(ids: readonly string[], estimate: (index: number) => number): Float64Array {
    const heights = new Float64Array(ids.length);
    for (let i = 0; i < ids.length; i++) heights[i] = this.heights.get(ids[i] as string) ?? estimate(i);
    return lineOffsets(heights);
  }

  /** Counts recorded changes. */
  readonly getVersion = (): number => this.version;

  /** Calls the listener after each change; returns its remover. */
  readonly subscribe = (listener: () => void): (() => void) => this.listeners.add(listener);
}
