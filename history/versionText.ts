import * as Y from 'yjs';
import { blockTexts, fragmentToBlocks, stripIds, type Block, type BlockText } from '../core/blocks';
import { isMapDocument, type MapDocuments } from '../core/storage';

function mapsFor(maps: MapDocuments | null): MapDocuments {
  if (!maps) throw new Error('Map versions need the map model');
  return maps;
}

/** The text lines of a page document: a map's outline lines, else one per top-level block. */
export function documentLines(doc: Y.Doc, maps: MapDocuments | null = null): BlockText[] {
  return isMapDocument(doc) ? mapsFor(maps).lines(doc) : blockTexts(doc.getXmlFragment('content'));
}

/** What decides whether two states of a page are the same version: its map, else its body's blocks. */
export function fingerprintOf(doc: Y.Doc, maps: MapDocuments | null = null): string {
  return isMapDocument(doc) ? `map:${mapsFor(maps).fingerprint(doc)}` : JSON.stringify(fragmentToBlocks(doc.getXmlFragment('content')));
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

/** Whether a page document holds nothing worth a first version: no map and an empty body. */
export function isEmptyDocument(doc: Y.Doc): boolean {
  return !isMapDocument(doc) && isEmptyBody(fragmentToBlocks(doc.getXmlFragment('content')));
}

/** A new document holding a stored state. */
export function documentOf(state: Uint8Array): Y.Doc {
  const doc = new Y.Doc();
  Y.applyUpdate(doc, state);
  return doc;
}
