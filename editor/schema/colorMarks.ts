import { Mark } from '@tiptap/core';
import { isColorName } from './palette';

/** A palette name other than "default", which means no mark at all. */
function markColor(value: unknown): string | null {
  return isColorName(value) && value !== 'default' ? value : null;
}

/** The text colour of a run, by palette name. */
export const TextColor = Mark.create({
  name: 'textColor',
  addAttributes() {
    return { color: { default: 'default', parseHTML: (el) => el.getAttribute('data-color'), renderHTML: () => ({}) } };
  },
  parseHTML() {
    return [
      {
        tag: 'span[data-color]',
        // The same span may also carry a background.
        consuming: false,
        getAttrs: (el) => (markColor(el.getAttribute('data-color')) ? null : false),
      },
    ];
  },
  renderHTML({ mark }) {
    const color = markColor(mark.attrs.color);
    return ['span', color ? { 'data-color': color } : {}, 0];
  },
});

/** The background (highlight) colour of a run, by palette name. */
export const BgColor = Mark.create({
  name: 'bgColor',
  addAttributes() {
    return { color: { default: 'yellow', parseHTML: (el) => el.getAttribute('data-bg'), renderHTML: () => ({}) } };
  },
  parseHTML() {
    return [
      { tag: 'span[data-bg]', consuming: false, getAttrs: (el) => (markColor(el.getAttribute('data-bg')) ? null : false) },
      { tag: 'mark', attrs: { color: 'yellow' } },
    ];
  },
  renderHTML({ mark }) {
    const color = markColor(mark.attrs.color);
    return ['span', color ? { class: 'bg-mark', 'data-bg': color } : { class: 'bg-mark' }, 0];
  },
});
