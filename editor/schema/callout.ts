import { Node, mergeAttributes } from '@tiptap/core';
import { dataAttributes } from './dataAttributes';
import { calloutView } from '../views/calloutView';
import { guardedView } from '../views/guardedView';

/** A highlighted box of blocks led by an icon. */
export const Callout = Node.create({
  name: 'callout',
  group: 'block',
  content: 'block+',
  defining: true,
  addAttributes() {
    return dataAttributes({ icon: { default: '💡' } });
  },
  parseHTML() {
    return [
      { tag: 'div[data-type="callout"]', contentElement: (el) => el.querySelector('.callout-body') ?? el },
      { tag: 'aside' },
    ];
  },
  renderHTML({ HTMLAttributes }) {
    return [
      'div',
      mergeAttributes(HTMLAttributes, { 'data-type': 'callout', class: 'callout' }),
      ['div', { class: 'callout-body' }, 0],
    ];
  },
  addNodeView() {
    return guardedView(calloutView);
  },
});
