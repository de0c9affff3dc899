import * as Y from 'yjs';
import { blockTexts, fragmentToBlocks, stripIds, type Block, type BlockText } from '../core/blocks';

/** The text lines of a page document: one per top-level block. */
export function documentLines(doc: Y.Doc): BlockText[] {
  return blockTexts(doc.getXmlFragment('content'));
}

/** What decides whether two states of a page are the same version: its body's blocks. */
export function fingerprintOf(doc: Y.Doc): string {
  return JSON.stringify(fragmentToBlocks(doc.getXmlFragment('content')));
}

/**
 * Whether a body holds nothing: no blocks, or only empty paragraphs whatever their ids. A page
 * of only pictures or embeds has no characters, yet is not empty.
 */
export function isEmptyBody(blocks: readonly Block[]): boolean {
  return stripIds(blocks).every(
    (block) => block.type === 'paragraph' && !block.content?.length && Object.keys(block.attrs ?? {}).length === 0,
  );
}

/** A new document holding a stored state. */
export function documentOf(state: Uint8Array): Y.Doc {
  const doc = new Y.Doc();
  Y.applyUpdate(doc, state);
  return doc;
}
