import { Fragment, Mark, type Attrs, type ContentMatch, type Node as PmNode, type NodeType } from '@tiptap/pm/model';
import { newId } from '../../core/ids';
import { carriesId } from '../schema/blockIds';

/**
 * Thrown where reading Markdown's tokens straight into nodes might not give what the schema's reading of
 * marked's HTML gives; that part is then read through the HTML.
 */
export class NotDirect extends Error {
  constructor() {
    super('This Markdown is read through its HTML');
  }
}

/** One text node of marked's HTML as the schema's parser meets it. */
export interface TextPiece {
  /** The text as the browser reads it, entities resolved. */
  readonly text: string;
  /** The marks of the elements around it, outermost first. */
  readonly marks: readonly Mark[];
  /** Whether the element just before it is a line break. */
  readonly afterBreak: boolean;
}

// The whitespace ProseMirror's parser collapses and strips outside preformatted text.
const SPACES = /[ \t\r\n\f]+/g;
const NOT_SPACE = /[^ \t\r\n\f]/;
const ENDS_IN_SPACE = /[ \t\r\n\f]$/;
const TRAILING_SPACE = /[ \t\r\n\f]+$/;
const RETURNS = /\r\n?/g;

/** The attributes a new block gets: those read from its HTML, and a fresh id where its type carries one. */
export function freshAttrs(type: NodeType, attrs: Attrs | null): Attrs | null {
  return carriesId(type.name) ? { ...attrs, id: newId('block') } : attrs;
}

/**
 * A node being filled as ProseMirror's DOM parser fills it from HTML: its whitespace rules, marks and
 * content expression, and, in a node that holds blocks, a paragraph opened around inline content. Any
 * content the parser would place elsewhere, or fill in, throws `NotDirect` instead.
 */
export class Gathering {
  private readonly content: PmNode[] = [];
  private match: ContentMatch;
  private inline: Gathering | null = null;

  /** `whole` keeps every space and line break, as a code block's parse rule asks. */
  constructor(
    readonly type: NodeType,
    private readonly attrs: Attrs | null,
    private readonly whole = false,
  ) {
    this.match = type.contentMatch;
  }

  /** Adds a text node of the HTML. */
  text(piece: TextPiece): void {
    if (this.type.inlineContent) {
      this.inlineText(piece);
      return;
    }
    if (this.inline) {
      this.inline.inlineText(piece);
      return;
    }
    // Between blocks, text of nothing but spaces is no content.
    if (!NOT_SPACE.test(piece.text)) return;
    let value = piece.text.replace(SPACES, ' ');
    // Only at the start: after a block the parser leaves the space (a quirk, kept so both readings agree).
    if (value.startsWith(' ') && (this.content.length === 0 || piece.afterBreak)) value = value.slice(1);
    if (value !== '') this.opened().insert(this.type.schema.text(value), piece.marks);
  }

  /** Adds an inline leaf (a line break) under the given marks. */
  leaf(node: PmNode, marks: readonly Mark[]): void {
    if (this.type.inlineContent) this.insert(node, marks);
    else (this.inline ?? this.opened()).insert(node, marks);
  }

  /** Adds a finished block. */
  block(node: PmNode): void {
    this.closeInline();
    this.advance(node.type);
    this.content.push(node);
  }

  /** The finished node. */
  finish(): PmNode {
    this.closeInline();
    if (!this.whole) {
      const last = this.content[this.content.length - 1];
      const trailing = last?.isText ? TRAILING_SPACE.exec(last.text ?? '') : null;
      if (last && trailing) {
        if (trailing[0].length === last.text!.length) this.content.pop();
        else this.content[this.content.length - 1] = last.type.schema.text(last.text!.slice(0, -trailing[0].length), last.marks);
      }
    }
    // The parser would fill in what the content expression still lacks.
    if (!this.match.validEnd) throw new NotDirect();
    return this.type.create(freshAttrs(this.type, this.attrs), Fragment.from(this.content));
  }

  private inlineText(piece: TextPiece): void {
    let value = piece.text;
    if (this.whole) {
      value = value.replace(RETURNS, '\n');
    } else {
      value = value.replace(SPACES, ' ');
      const before = this.content[this.content.length - 1];
      if (value.startsWith(' ') && (!before || piece.afterBreak || (before.isText && ENDS_IN_SPACE.test(before.text ?? '')))) value = value.slice(1);
    }
    if (value !== '') this.insert(this.type.schema.text(value), piece.marks);
  }

  private insert(node: PmNode, marks: readonly Mark[]): void {
    this.advance(node.type);
    let set = Mark.none;
    for (const mark of marks) if (this.type.allowsMarkType(mark.type)) set = mark.addToSet(set);
    this.content.push(set.length > 0 ? node.mark(set) : node);
  }

  private advance(type: NodeType): void {
    const next = this.match.matchType(type);
    if (!next) throw new NotDirect();
    this.match = next;
  }

  // The block the parser wraps inline content in here, as it finds it from the content expression.
  private opened(): Gathering {
    if (this.inline) return this.inline;
    const wrapping = this.match.findWrapping(this.type.schema.nodes.text!);
    if (wrapping?.length !== 1) throw new NotDirect();
    this.inline = new Gathering(wrapping[0]!, null);
    return this.inline;
  }

  private closeInline(): void {
    if (!this.inline) return;
    const node = this.inline.finish();
    this.inline = null;
    this.advance(node.type);
    this.content.push(node);
  }
}
