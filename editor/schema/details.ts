import { Node, mergeAttributes } from '@tiptap/core';
import { detailsView } from '../views/detailsView';
import { guardedView } from '../views/guardedView';

function toggleLevel(raw: string | null): number {
  const level = raw === null ? Number.NaN : Number.parseFloat(raw);
  return level === 1 || level === 2 || level === 3 ? level : 0;
}

/** The toggle block: an always-visible summary line over content that opens and closes for everyone. */
export const Details = Node.create({
  name: 'details',
  group: 'block',
  content: 'detailsSummary detailsContent',
  defining: true,
  addAttributes() {
    return {
      open: {
        default: false,
        parseHTML: (element) => element.hasAttribute('open'),
        renderHTML: (attrs) => (attrs.open === true ? { open: '' } : {}),
      },
      level: {
        default: 0,
        parseHTML: (element) => toggleLevel(element.getAttribute('data-level')),
        renderHTML: (attrs) => ({ 'data-level': String(toggleLevel(String(attrs.level))) }),
      },
    };
  },
  parseHTML() {
    return [{ tag: 'details' }];
  },
  renderHTML({ HTMLAttributes }) {
    return ['details', mergeAttributes(HTMLAttributes, { class: 'toggle' }), 0];
  },
  addNodeView() {
    return guardedView(detailsView);
  },
});

/** The always-visible line of a toggle: text with marks only. */
export const DetailsSummary = Node.create({
  name: 'detailsSummary',
  content: 'text*',
  defining: true,
  isolating: true,
  parseHTML() {
    return [{ tag: 'summary' }];
  },
  renderHTML() {
    return ['summary', 0];
  },
});

/** The part of a toggle shown only while it is open. */
export const DetailsContent = Node.create({
  name: 'detailsContent',
  content: 'block+',
  defining: true,
  parseHTML() {
    return [{ tag: 'div[data-type="detailsContent"]' }];
  },
  renderHTML() {
    return ['div', { 'data-type': 'detailsContent' }, 0];
  },
});
