import { boxAround, unionOf, type Box, type Point } from './viewport';

/** A group as drawn: its drawn (visible) members. */
export interface DrawnGroup {
  readonly id: string;
  readonly label: string;
  /** A palette colour name, or null for the neutral outline. */
  readonly colour: string | null;
  readonly members: readonly string[];
}

const SVG = 'http://www.w3.org/2000/svg';

/** The outline around a group's member boxes: 22 pixels out on every side, 14 more at the top. */
export function groupOutline(members: readonly Box[]): { box: Box; label: Point } | null {
  const union = unionOf(members);
  if (!union) return null;
  const box = { x: union.x - 22, y: union.y - 36, w: union.w + 44, h: union.h + 58 };
  return { box, label: { x: Math.round(box.x + 14), y: Math.round(union.y - 22 + 4) } };
}

/** Soft outlines with labels around grouped ideas, drawn under the links. */
export class GroupOutlines {
  private groups: readonly DrawnGroup[] = [];
  private readonly drawn = new Map<string, { rect: SVGRectElement; text: SVGTextElement; last: string }>();
  private layer: SVGGElement | null = null;

  /** The groups to draw; groups without drawn members are left out. */
  setGroups(groups: readonly DrawnGroup[]): void {
    this.groups = groups.filter((group) => group.members.length > 0);
  }

  /** Rewrites the outlines around the members' current boxes. */
  write(world: SVGGElement, positions: ReadonlyMap<string, Point>, sizeOf: (id: string) => { w: number; h: number }): void {
    if (this.groups.length === 0 && this.drawn.size === 0) return;
    const doc = world.ownerDocument;
    if (!this.layer || this.layer.parentNode !== world) {
      // A new canvas (after the outline view, say): everything is drawn afresh into it.
      this.drawn.clear();
      this.layer = doc.createElementNS(SVG, 'g');
      this.layer.setAttribute('class', 'nm-groups');
      world.prepend(this.layer);
    }
    const wanted = new Set(this.groups.map((group) => group.id));
    for (const [id, el] of this.drawn) {
      if (wanted.has(id)) continue;
      el.rect.remove();
      el.text.remove();
      this.drawn.delete(id);
    }
    for (const group of this.groups) {
      let el = this.drawn.get(group.id);
      if (!el) {
        el = { rect: doc.createElementNS(SVG, 'rect'), text: doc.createElementNS(SVG, 'text'), last: '' };
        el.rect.setAttribute('rx', '18');
        el.text.setAttribute('class', 'nm-group-label');
        this.layer.append(el.rect, el.text);
        this.drawn.set(group.id, el);
      }
      const boxes = group.members.flatMap((id) => {
        const p = positions.get(id);
        return p ? [boxAround(p, sizeOf(id))] : [];
      });
      const outline = groupOutline(boxes);
      const r1 = (n: number) => String(Math.round(n * 10) / 10);
      const drawn = outline ? [group.colour, group.label, ...[outline.box.x, outline.box.y, outline.box.w, outline.box.h].map(r1), outline.label.x, outline.label.y].join(' ') : 'none';
      // Most frames move nothing in a group; unchanged outlines are left as they are.
      if (drawn === el.last) continue;
      el.last = drawn;
      el.rect.setAttribute('class', group.colour ? `nm-group nm-group-${group.colour}` : 'nm-group');
      el.rect.style.display = outline ? '' : 'none';
      el.text.style.display = outline ? '' : 'none';
      if (!outline) continue;
      el.rect.setAttribute('x', r1(outline.box.x));
      el.rect.setAttribute('y', r1(outline.box.y));
      el.rect.setAttribute('width', r1(outline.box.w));
      el.rect.setAttribute('height', r1(outline.box.h));
      el.text.setAttribute('x', String(outline.label.x));
      el.text.setAttribute('y', String(outline.label.y));
      el.text.textContent = group.label || 'Group';
    }
  }
}
