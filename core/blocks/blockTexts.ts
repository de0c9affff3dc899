import * as Y from 'yjs';
import type { BlockText } from './blockJson';

/** Inline elements run together with the text around them; any other child element goes on a line of its own. */
const INLINE = new Set(['mention', 'inlineMath', 'hardBreak']);

const textOf = (value: unknown): string => (value === null || value === undefined ? '' : String(value));

/** The plain text of one node of a page body. */
function plainTextOf(node: unknown): string {
  if (node instanceof Y.XmlText) {
    return (node.toDelta() as { insert: unknown }[]).map((piece) => (typeof piece.insert === 'string' ? piece.insert : '')).join('');
  }
  if (!(node instanceof Y.XmlElement)) return '';
  const attr = (name: string): unknown => node.getAttribute(name);
  switch (node.nodeName) {
    case 'mention':
      return textOf(attr('label'));
    case 'inlineMath':
    case 'blockMath':
      return textOf(attr('latex'));
    case 'bookmark':
    case 'embed':
      return textOf(attr('title') ?? attr('url') ?? attr('src'));
    case 'media':
      return textOf(attr('caption') ?? attr('name'));
    default: {
      const children = node.toArray();
      const separate = children.some((child) => child instanceof Y.XmlElement && !INLINE.has(child.nodeName));
      return children.map(plainTextOf).join(separate ? '\n' : '');
    }
  }
}

/** The type and plain text of every top-level block. */
export function blockTexts(fragment: Y.XmlFragment): BlockText[] {
  return fragment
    .toArray()
    .flatMap((node) => (node instanceof Y.XmlElement ? [{ type: node.nodeName, text: plainTextOf(node) }] : []));
}

/** The non-empty block texts of a page body, one per line. */
export function plainText(fragment: Y.XmlFragment): string {
  return blockTexts(fragment)
    .map((block) => block.text)
    .filter((text) => text !== '')
    .join('\n');
}
