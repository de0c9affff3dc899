import { Extension } from '@tiptap/core';
import { parseBlockColor } from './palette';

/** The node types that carry a whole-block colour. */
export const BLOCK_COLOR_TYPES = [
  'paragraph',
  'heading',
  'blockquote',
  'listItem',
  'taskItem',
  'details',
  'callout',
] as const;

/** `blockColor`: a palette text colour or "<name>_background" for the whole block, carried over on Enter. */
export const BlockColor = Extension.create({
  name: 'blockColor',
  addGlobalAttributes() {
    return [
      {
        types: [...BLOCK_COLOR_TYPES],
        attributes: {
          blockColor: {
            default: null,
            keepOnSplit: true,
            parseHTML: (el) => parseBlockColor(el.getAttribute('data-blockcolor')),
            renderHTML: (attrs) => {
              const color = parseBlockColor(attrs.blockColor);
              return color === null ? {} : { 'data-blockcolor': color };
            },
          },
        },
      },
    ];
  },
});
