import * as Y from 'yjs';
import { isRecord, type Block, type BlockMark } from './blockJson';

/** The text runs of one text node, one per formatted piece; pieces that are not text are skipped. */
function runsOf(text: Y.XmlText): Block[] {
  const runs: Block[] = [];
  for (const piece of text.toDelta() as { insert: unknown; attributes?: Record<string, unknown> }[]) {
    if (typeof piece.insert !== 'string' || piece.insert === '') continue;
    const marks: BlockMark[] = Object.entries(piece.attributes ?? {}).map(([type, value]) =>
      isRecord(value) && Object.keys(value).length > 0 ? { type, attrs: { ...value } } : { type },
    );
    runs.push(marks.length > 0 ? { type: 'text', text: piece.insert, marks } : { type: 'text', text: piece.insert });
  }
  return runs;
}

/** The block of one element, with `attrs` and `content` only when there are any. */
export function elementToBlock(element: Y.XmlElement): Block {
  const attrs = element.getAttributes() as Record<string, unknown>;
  const content: Block[] = [];
  for (const child of element.toArray()) {
    if (child instanceof Y.XmlElement) content.push(elementToBlock(child));
    else if (child instanceof Y.XmlText) content.push(...runsOf(child));
  }
  return {
    type: element.nodeName,
    ...(Object.keys(attrs).length > 0 ? { attrs } : {}),
    ...(content.length > 0 ? { content } : {}),
  };
}

/** Reads a page body as block JSON: one block per top-level element. */
export function fragmentToBlocks(fragment: Y.XmlFragment): Block[] {
  return fragment.toArray().flatMap((node) => (node instanceof Y.XmlElement ? [elementToBlock(node)] : []));
}
