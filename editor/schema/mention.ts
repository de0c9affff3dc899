import { Node, mergeAttributes } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import { dataAttributes } from './dataAttributes';
import { mentionView } from '../views/mentionView';
import { guardedView } from '../views/guardedView';

/** A mention's visible text: the label, after "@" unless it names a page. */
function mentionText(node: PmNode): string {
  const label = String(node.attrs.label ?? '');
  return node.attrs.kind === 'page' ? label : `@${label}`;
}

/** A mention of a page, a person or a date inside text. */
export const Mention = Node.create({
  name: 'mention',
  group: 'inline',
  inline: true,
  atom: true,
  selectable: true,
  addAttributes() {
    return {
      ...dataAttributes({
        kind: { default: null },
        id: { default: null },
        label: { default: null },
        mentionId: { default: null },
        reminderAt: { default: null, kind: 'number' },
      }),
      hasTime: {
        default: false,
        parseHTML: (el) => el.getAttribute('data-hastime') === 'true',
        renderHTML: (attrs) => (attrs.hasTime === true ? { 'data-hastime': 'true' } : {}),
      },
    };
  },
  parseHTML() {
    return [{ tag: 'span[data-type="mention"]' }];
  },
  renderHTML({ node, HTMLAttributes }) {
    return ['span', mergeAttributes(HTMLAttributes, { 'data-type': 'mention', class: 'mention' }), mentionText(node)];
  },
  addNodeView() {
    return guardedView(mentionView);
  },
  // Plain-text copies read "@" and the label whatever the kind.
  renderText({ node }) {
    return `@${String(node.attrs.label ?? '')}`;
  },
});
