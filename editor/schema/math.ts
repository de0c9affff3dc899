import { Node } from '@tiptap/core';
import { mathView } from '../views/mathView';
import { guardedView } from '../views/guardedView';

const latexAttribute = () => ({
  latex: {
    default: '',
    parseHTML: (el: HTMLElement) => el.getAttribute('data-latex'),
    renderHTML: (attrs: Record<string, unknown>) => ({ 'data-latex': String(attrs.latex ?? '') }),
  },
});

/** A display equation: TeX source rendered as math. */
export const BlockMath = Node.create({
  name: 'blockMath',
  group: 'block',
  atom: true,
  selectable: true,
  addAttributes: latexAttribute,
  parseHTML() {
    return [{ tag: 'div[data-latex]' }];
  },
  renderHTML({ HTMLAttributes }) {
    return ['div', HTMLAttributes];
  },
  addNodeView() {
    return guardedView(mathView(false));
  },
});

/** An equation inside text. */
export const InlineMath = Node.create({
  name: 'inlineMath',
  group: 'inline',
  inline: true,
  atom: true,
  selectable: true,
  addAttributes: latexAttribute,
  parseHTML() {
    return [{ tag: 'span[data-latex]' }];
  },
  renderHTML({ HTMLAttributes }) {
    return ['span', HTMLAttributes];
  },
  renderText({ node }) {
    return String(node.attrs.latex ?? '');
  },
  addNodeView() {
    return guardedView(mathView(true));
  },
});
