import * as Y from 'yjs';
import type { Block, BlockMark } from './blockJson';

/** An element named after the block, holding its attributes that are neither null nor absent. */
function elementOf(block: Block): Y.XmlElement {
  const element = new Y.XmlElement(block.type);
  for (const [name, value] of Object.entries(block.attrs ?? {})) {
    // Attributes hold JSON values, as the editor binding stores them; Yjs types them as strings only.
    if (value !== null && value !== undefined) element.setAttribute(name, value as string);
  }
  return element;
}

/** Formatting attributes for a run: every mark given explicitly, so nothing is inherited from the run before. */
function formattingOf(marks: readonly BlockMark[] | undefined): Record<string, unknown> {
  const formatting: Record<string, unknown> = {};
  for (const mark of marks ?? []) formatting[mark.type] = mark.attrs ?? {};
  return formatting;
}

/** Fills an element already in the document: runs of text share one text node, any other block ends it. */
function fill(element: Y.XmlElement, content: readonly Block[] | undefined): void {
  let text: Y.XmlText | null = null;
  for (const child of content ?? []) {
    if (child.type === 'text') {
      if (!text) {
        text = new Y.XmlText();
        element.insert(element.length, [text]);
      }
      text.insert(text.length, child.text ?? '', formattingOf(child.marks));
    } else {
      text = null;
      const inner = elementOf(child);
      element.insert(element.length, [inner]);
      fill(inner, child.content);
    }
  }
}

/** Appends blocks at the end of a document's fragment, in the form the editor binding stores, in one transaction. */
export function appendBlocks(fragment: Y.XmlFragment, blocks: readonly Block[]): void {
  const doc = fragment.doc;
  if (!doc) throw new Error('appendBlocks needs a fragment that belongs to a Y.Doc');
  doc.transact(() => {
    for (const block of blocks) {
      if (block.type === 'text') continue;
      const element = elementOf(block);
      fragment.insert(fragment.length, [element]);
      fill(element, block.content);
    }
  });
}
