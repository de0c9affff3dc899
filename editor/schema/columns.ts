import { Node, mergeAttributes } from '@tiptap/core';
import { dataAttributes } from './dataAttributes';

/** Side-by-side columns. */
export const ColumnList = Node.create({
  name: 'columnList',
  group: 'block',
  content: 'column+',
  defining: true,
  parseHTML() {
    return [{ tag: 'div[data-type="column-list"]' }];
  },
  renderHTML({ HTMLAttributes }) {
    return ['div', mergeAttributes(HTMLAttributes, { 'data-type': 'column-list', class: 'column-list' }), 0];
  },
});

/** One column of a column list; `width` is its relative flex weight. */
export const Column = Node.create({
  name: 'column',
  content: 'block+',
  isolating: true,
  addAttributes() {
    return dataAttributes({ width: { default: null, kind: 'number' } });
  },
  parseHTML() {
    return [{ tag: 'div[data-type="column"]' }];
  },
  renderHTML({ node, HTMLAttributes }) {
    const width: unknown = node.attrs.width;
    const flex = typeof width === 'number' && Number.isFinite(width) ? { style: `flex: ${width} 1 0px` } : {};
    return ['div', mergeAttributes(HTMLAttributes, { 'data-type': 'column', class: 'column' }, flex), 0];
  },
});
