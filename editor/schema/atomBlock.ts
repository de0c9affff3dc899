import { Node, mergeAttributes, type Attribute, type NodeViewRenderer } from '@tiptap/core';
import type { DOMOutputSpec, Node as PmNode, TagParseRule } from '@tiptap/pm/model';
import { dataAttributes, type DataAttribute } from './dataAttributes';
import { placeholderView, type Activate, type Describe } from '../views/placeholderView';
import { guardedView } from '../views/guardedView';

/** What makes one atom block: its attributes, its HTML form and the stand-in it shows. */
export interface AtomBlockDefinition {
  readonly name: string;
  readonly attributes: Readonly<Record<string, DataAttribute>>;
  /** Attributes that need their own HTML reading or writing. */
  readonly customAttributes?: () => Record<string, Attribute>;
  /** Children of the rendered div (a link, an image); none by default. */
  readonly children?: (node: PmNode) => DOMOutputSpec[];
  /** Further HTML forms it is parsed from. */
  readonly parseRules?: () => TagParseRule[];
  readonly describe: Describe;
  /** What a click on the block does, when anything. */
  readonly activate?: Activate;
  /** The block's own view in the editor; without one it shows a quiet card from `describe`. */
  readonly view?: NodeViewRenderer;
}

/** A block without editable content, written as a div whose data-type is its name (or a figure for media). */
export function atomBlock(block: AtomBlockDefinition, tag = 'div') {
  return Node.create({
    name: block.name,
    group: 'block',
    atom: true,
    draggable: true,
    selectable: true,
    addAttributes() {
      return { ...dataAttributes(block.attributes), ...block.customAttributes?.() };
    },
    parseHTML() {
      return [{ tag: `${tag}[data-type="${block.name}"]` }, ...(block.parseRules?.() ?? [])];
    },
    renderHTML({ node, HTMLAttributes }) {
      return [tag, mergeAttributes(HTMLAttributes, { 'data-type': block.name }), ...(block.children?.(node) ?? [])];
    },
    addNodeView() {
      return guardedView(block.view ?? placeholderView(block.describe, block.activate));
    },
  });
}
