import type { Node as PMNode, ResolvedPos } from '@tiptap/pm/model';
import { NodeSelection, Selection, TextSelection, type SelectionBookmark } from '@tiptap/pm/state';
import type { Mappable } from '@tiptap/pm/transform';

/**
 * A selection of whole sibling blocks, from just before the first to just after the last.
 * The anchor stays on the block the selection started from; the head is the moving end.
 */
export class BlockRangeSelection extends Selection {
  /** Builds the selection between two block boundaries of one parent. */
  constructor($anchor: ResolvedPos, $head: ResolvedPos) {
    super($anchor, $head);
  }

  /** Whether the range covers the block starting at `pos`. */
  covers(pos: number): boolean {
    return pos >= this.from && pos < this.to;
  }

  /** The positions of the covered blocks, first to last. */
  blockPositions(): number[] {
    const positions: number[] = [];
    const { $from } = this;
    let pos = this.from;
    for (let index = $from.index(); pos < this.to && index < $from.parent.childCount; index += 1) {
      positions.push(pos);
      pos += $from.parent.child(index).nodeSize;
    }
    return positions;
  }

  override map(doc: PMNode, mapping: Mappable): Selection {
    const anchor = mapping.map(this.anchor, this.anchor <= this.head ? 1 : -1);
    const head = mapping.map(this.head, this.head < this.anchor ? 1 : -1);
    const $anchor = doc.resolve(anchor);
    const $head = doc.resolve(head);
    if (anchor === head || $anchor.parent !== $head.parent) return TextSelection.near($head);
    return new BlockRangeSelection($anchor, $head);
  }

  override eq(other: Selection): boolean {
    return other instanceof BlockRangeSelection && other.anchor === this.anchor && other.head === this.head;
  }

  override toJSON(): { type: string; anchor: number; head: number } {
    return { type: 'blockRange', anchor: this.anchor, head: this.head };
  }

  override getBookmark(): SelectionBookmark {
    return new BlockRangeBookmark(this.anchor, this.head);
  }

  /** Rebuilds a selection from its JSON form. */
  static override fromJSON(doc: PMNode, json: { anchor: number; head: number }): BlockRangeSelection {
    return new BlockRangeSelection(doc.resolve(json.anchor), doc.resolve(json.head));
  }

  /** The range from the block at `anchorPos` to the block at `headPos` (siblings), inclusive. */
  static between(doc: PMNode, anchorPos: number, headPos: number): Selection {
    const anchorNode = doc.nodeAt(anchorPos);
    const headNode = doc.nodeAt(headPos);
    if (!anchorNode || !headNode) return Selection.near(doc.resolve(anchorPos));
    if (anchorPos === headPos) return NodeSelection.create(doc, anchorPos);
    return headPos > anchorPos
      ? new BlockRangeSelection(doc.resolve(anchorPos), doc.resolve(headPos + headNode.nodeSize))
      : new BlockRangeSelection(doc.resolve(anchorPos + anchorNode.nodeSize), doc.resolve(headPos));
  }
}

// Whole blocks are shown by their own highlight, not by the browser's text selection.
BlockRangeSelection.prototype.visible = false;

Selection.jsonID('blockRange', BlockRangeSelection);

class BlockRangeBookmark implements SelectionBookmark {
  constructor(
    private readonly anchor: number,
    private readonly head: number,
  ) {}

  map(mapping: Mappable): SelectionBookmark {
    return new BlockRangeBookmark(mapping.map(this.anchor), mapping.map(this.head));
  }

  resolve(doc: PMNode): Selection {
    const $anchor = doc.resolve(this.anchor);
    const $head = doc.resolve(this.head);
    return this.anchor !== this.head && $anchor.parent === $head.parent ? new BlockRangeSelection($anchor, $head) : TextSelection.near($head);
  }
}
