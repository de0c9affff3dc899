import { forceCollide, forceLink, forceManyBody, forceSimulation, forceX, forceY, type SimulationNodeDatum } from 'd3-force';
import type { MapNode } from '../model/records';
import type { MapSnapshot } from '../model/snapshot';
import type { Size } from './estimateSize';
import { anchored, visibleIds } from './layoutTree';
import { separate, type MutablePoint } from './separate';
import { radialLayout } from './treeLayouts';

interface Body extends SimulationNodeDatum {
  readonly id: string;
  readonly radius: number;
}

interface Spring {
  readonly source: string;
  readonly target: string;
  readonly kind: 'tree' | 'edge';
  readonly strength: number;
}

/** A 32-bit linear congruential generator, so every replica simulates the same map alike. */
export function lcg(seed: number): () => number {
  let state = seed >>> 0 || 1;
  return () => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state / 2 ** 32;
  };
}

function stepsFor(bodies: number): number {
  return bodies <= 200 ? 260 : bodies <= 600 ? 160 : 90;
}

/** A force arrangement being worked out, a few steps at a time. */
export interface ForceRun {
  /** Where each visible idea started: the radial arrangement. */
  readonly start: ReadonlyMap<string, { x: number; y: number }>;
  /** Runs steps until the time `until` (by `now`) or the end; answers the arrangement once finished. */
  step(until: number, now: () => number): Map<string, MutablePoint> | null;
}

/**
 * Sets up the physical simulation of the tree and its cross-links, started from the radial
 * arrangement. Stepping it in slices gives exactly the arrangement stepping it at once does.
 */
export function startForceLayout(snapshot: MapSnapshot, sizeOf: (node: MapNode) => Size): ForceRun {
  const visible = visibleIds(snapshot);
  const start = radialLayout(snapshot, sizeOf);
  const central = snapshot.meta.centralNodeId;
  const bodies: Body[] = [...visible].map((id) => {
    const size = sizeOf(snapshot.nodes.get(id)!);
    const p = start.get(id) ?? { x: 0, y: 0 };
    const body: Body = { id, x: p.x, y: p.y, radius: Math.max(size.w, size.h) / 2 + 14 };
    if (id === central) {
      body.fx = p.x;
      body.fy = p.y;
    }
    return body;
  });
  const springs: Spring[] = [];
  for (const id of visible) {
    const parent = snapshot.parentOf.get(id);
    if (parent != null && visible.has(parent)) springs.push({ source: parent, target: id, kind: 'tree', strength: 1 });
  }
  // Links are taken in id order: the stored map's iteration order may differ between replicas.
  const edges = [...snapshot.edges.values()].sort((a, b) => (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
  for (const edge of edges) {
    if (visible.has(edge.sourceId) && visible.has(edge.targetId)) {
      springs.push({ source: edge.sourceId, target: edge.targetId, kind: 'edge', strength: edge.strength });
    }
  }
  const radius = new Map(bodies.map((b) => [b.id, b.radius]));
  const centre = central !== null ? (start.get(central) ?? { x: 0, y: 0 }) : { x: 0, y: 0 };
  const simulation = forceSimulation<Body>(bodies)
    .randomSource(lcg(bodies.length * 7919 + springs.length))
    .alpha(1)
    .alphaDecay(1 - Math.pow(0.001, 1 / 300))
    .velocityDecay(0.4)
    .force(
      'link',
      forceLink<Body, Spring & SimulationLinkShape>(springs.map((s) => ({ ...s })))
        .id((b) => b.id)
        .distance((s) => (s.kind === 'tree' ? 120 + (radius.get(idOf(s.source))! + radius.get(idOf(s.target))!) * 0.6 : 260))
        .strength((s) => (s.kind === 'tree' ? 0.8 : 0.04 * s.strength))
        .iterations(1),
    )
    .force('charge', forceManyBody<Body>().strength(-520).theta(0.9).distanceMax(1400))
    .force('collide', forceCollide<Body>((b) => b.radius).strength(0.9).iterations(2))
    .force('x', forceX<Body>(centre.x).strength(0.015))
    .force('y', forceY<Body>(centre.y).strength(0.015))
    .stop();
  let left = stepsFor(bodies.length);
  return {
    start,
    step(until, now) {
      while (left > 0) {
        simulation.tick();
        left--;
        if (left > 0 && now() >= until) return null;
      }
      const out = new Map<string, MutablePoint>(bodies.map((b) => [b.id, { x: b.x ?? 0, y: b.y ?? 0 }]));
      const byId = (id: string): Size => sizeOf(snapshot.nodes.get(id)!);
      separate(out, byId, central === null ? { gap: 10, passes: 24 } : { fixed: central, gap: 10, passes: 24 });
      return anchored(snapshot, out);
    },
  };
}

/** A physical simulation of the tree and its cross-links, started from the radial arrangement. */
export function forceLayout(snapshot: MapSnapshot, sizeOf: (node: MapNode) => Size): Map<string, MutablePoint> {
  return startForceLayout(snapshot, sizeOf).step(Infinity, () => 0)!;
}

/** What d3 turns a spring's ends into once the link force has resolved them. */
interface SimulationLinkShape {
  source: string | Body;
  target: string | Body;
}

function idOf(end: string | Body): string {
  return typeof end === 'string' ? end : end.id;
}
