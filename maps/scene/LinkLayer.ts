import type { CurveStyle } from './geometry';
import { linkShape, type DrawnLink } from './links';
import type { Point } from './viewport';

const SVG = 'http://www.w3.org/2000/svg';

/** What a link's path was last drawn from; equal inputs draw an equal path. */
interface Inputs {
  readonly a: Point;
  readonly b: Point;
  readonly style: CurveStyle;
  readonly target: { w: number; h: number } | undefined;
  readonly strength: number;
  readonly directed: boolean;
  readonly label: string;
  readonly depth: number;
}

interface Drawn {
  readonly path: SVGPathElement;
  readonly arrow: SVGPathElement;
  readonly label: SVGTextElement;
  /** Null while hidden. */
  inputs: Inputs | null;
  lit: boolean;
  rerouted: boolean;
  dim: boolean;
}

function sameInputs(x: Inputs, y: Inputs): boolean {
  return (
    x.a.x === y.a.x &&
    x.a.y === y.a.y &&
    x.b.x === y.b.x &&
    x.b.y === y.b.y &&
    x.style === y.style &&
    x.target?.w === y.target?.w &&
    x.target?.h === y.target?.h &&
    x.strength === y.strength &&
    x.directed === y.directed &&
    x.label === y.label &&
    x.depth === y.depth
  );
}

/** What a link layer draws from in one frame. */
export interface LinkFrame {
  readonly links: readonly DrawnLink[];
  readonly positions: ReadonlyMap<string, Point>;
  readonly hidden: ReadonlySet<string>;
  readonly lit: ReadonlySet<string>;
  /** Ideas drawn at full strength while a search or filter narrows the map; null when none is dimmed. */
  readonly undimmed: ReadonlySet<string> | null;
  readonly style: CurveStyle;
  readonly measured: (id: string) => { w: number; h: number } | undefined;
}

/**
 * The links of a scene as SVG paths. Each path is rewritten only when an end moved or the link
 * changed: rewriting thousands of unchanged paths would make the browser repaint them all.
 */
export class LinkLayer {
  private readonly drawn = new Map<string, Drawn>();
  private world: SVGGElement | null = null;

  /** The drawn path of a link, once it exists. */
  pathOf(id: string): SVGPathElement | undefined {
    return this.drawn.get(id)?.path;
  }

  /** Removes the paths of links that are no longer drawn. */
  keepOnly(ids: ReadonlySet<string>): void {
    for (const [id, el] of this.drawn) {
      if (ids.has(id)) continue;
      el.path.remove();
      el.arrow.remove();
      el.label.remove();
      this.drawn.delete(id);
    }
  }

  /** Brings every link's path, arrowhead and label up to date inside the world group. */
  write(world: SVGGElement, frame: LinkFrame): void {
    // A new canvas (back from the outline view) holds none of the old paths: draw them all again.
    if (world !== this.world) {
      this.drawn.clear();
      this.world = world;
    }
    for (const link of frame.links) {
      const el = this.drawn.get(link.id) ?? this.create(world, link);
      const a = frame.positions.get(link.a);
      const b = frame.positions.get(link.b);
      if (!a || !b || frame.hidden.has(link.id)) {
        if (el.inputs !== null) {
          el.inputs = null;
          el.path.style.display = 'none';
          el.arrow.style.display = 'none';
          el.label.style.display = 'none';
        }
        continue;
      }
      const lit = frame.lit.has(link.a) || frame.lit.has(link.b);
      if (lit !== el.lit) el.path.classList.toggle('lit', (el.lit = lit));
      if (link.rerouted !== el.rerouted) el.path.classList.toggle('rerouted', (el.rerouted = link.rerouted));
      const dim = frame.undimmed !== null && !(frame.undimmed.has(link.a) && frame.undimmed.has(link.b));
      if (dim !== el.dim) {
        el.dim = dim;
        for (const part of [el.path, el.arrow, el.label]) part.classList.toggle('dim', dim);
      }
      const inputs: Inputs = { a, b, style: frame.style, target: frame.measured(link.b), strength: link.strength, directed: link.directed, label: link.label, depth: link.depth };
      if (el.inputs !== null && sameInputs(el.inputs, inputs)) continue;
      if (el.inputs === null) el.path.style.display = '';
      el.inputs = inputs;
      const shape = linkShape(link, a, b, frame.style, inputs.target);
      el.path.setAttribute('d', shape.d);
      el.path.setAttribute('stroke-width', String(shape.width));
      el.arrow.style.display = shape.arrow ? '' : 'none';
      if (shape.arrow) el.arrow.setAttribute('d', shape.arrow);
      el.label.style.display = shape.label ? '' : 'none';
      if (shape.label) {
        el.label.setAttribute('x', String(shape.label.x));
        el.label.setAttribute('y', String(shape.label.y));
        el.label.textContent = link.label;
      }
    }
  }

  private create(world: SVGGElement, link: DrawnLink): Drawn {
    const doc = world.ownerDocument;
    const el: Drawn = { path: doc.createElementNS(SVG, 'path'), arrow: doc.createElementNS(SVG, 'path'), label: doc.createElementNS(SVG, 'text'), inputs: null, lit: false, rerouted: false, dim: false };
    el.path.setAttribute('class', `nm-link nm-link-${link.kind}`);
    el.path.dataset.linkId = link.id;
    el.path.style.display = 'none';
    el.arrow.setAttribute('class', 'nm-arrow');
    el.arrow.style.display = 'none';
    el.label.setAttribute('class', 'nm-link-label');
    el.label.style.display = 'none';
    world.append(el.path, el.arrow, el.label);
    this.drawn.set(link.id, el);
    return el;
  }
}
