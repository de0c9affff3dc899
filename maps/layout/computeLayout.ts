import type { LayoutName, MapNode } from '../model/records';
import type { MapSnapshot } from '../model/snapshot';
import { estimateSize, type Size } from './estimateSize';
import { forceLayout } from './forceLayout';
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
