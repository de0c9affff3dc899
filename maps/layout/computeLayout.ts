import type { LayoutName, MapNode } from '../model/records';
import type { MapSnapshot } from '../model/snapshot';
import { estimateSize, type Size } from './estimateSize';
import { forceLayout, startForceLayout } from './forceLayout';
import { visibleIds } from './layoutTree';
import { hierarchyLayout, radialLayout } from './treeLayouts';

/** Display names of the arrangements. */
export const LAYOUT_LABELS: Readonly<Record<LayoutName, string>> = {
  free: 'Free-form',
  radial: 'Radial',
  'tree-down': 'Hierarchy · top-down',
  'tree-right': 'Hierarchy · left-right',
  force: 'Force-directed',
};

/** Options of a layout: the card size of an idea, measured on screen where known. */
export interface LayoutOptions {
  readonly sizeOf?: (node: MapNode) => Size;
}

/** A centre per visible idea. */
export type LayoutResult = Map<string, { x: number; y: number }>;

/** Places every visible idea by the named arrangement; unknown names lay out top-down. */
export function computeLayout(snapshot: MapSnapshot, name: string, { sizeOf = estimateSize }: LayoutOptions = {}): LayoutResult {
  if (name === 'free') {
    const out: LayoutResult = new Map();
    for (const id of visibleIds(snapshot)) {
      const node = snapshot.nodes.get(id)!;
      out.set(id, { x: node.x, y: node.y });
    }
    return out;
  }
  if (name === 'radial') return radialLayout(snapshot, sizeOf);
  if (name === 'force') return forceLayout(snapshot, sizeOf);
  return hierarchyLayout(snapshot, sizeOf, name === 'tree-right' ? 'right' : 'down');
}

/** A layout being computed: the force arrangement takes many steps, the others one. */
export interface LayoutRun {
  /** Where ideas start from, for an arrangement that takes more than one step. */
  readonly start: ReadonlyMap<string, { x: number; y: number }> | null;
  /** Works until the time `until` (by `now`) or the end; answers the result once finished. */
  step(until: number, now: () => number): LayoutResult | null;
}

/** Starts computing the named arrangement, to be stepped by its caller in slices of time. */
export function startLayout(snapshot: MapSnapshot, name: string, options: LayoutOptions = {}): LayoutRun {
  if (name === 'force') return startForceLayout(snapshot, options.sizeOf ?? estimateSize);
  return { start: null, step: () => computeLayout(snapshot, name, options) };
}
