import type * as Y from 'yjs';

/** The shared map of a page document that holds a map's ideas. */
export const MAP_NODES = 'nmNodes';

/** Whether a page document holds a map: at least one idea. */
export function isMapDocument(doc: Y.Doc): boolean {
  return doc.getMap(MAP_NODES).size > 0;
}

/** One text line of a map, shaped like a block's. */
export interface MapTextLine {
  readonly type: string;
  readonly text: string;
}

/**
 * What the workspace reads and writes of map documents: the map model's own operations, handed
 * in by whoever starts the interface, so that the model is loaded only once a map needs it.
 */
export interface MapDocuments {
  /** The map's outline lines, for versions and their comparison. */
  lines(doc: Y.Doc): MapTextLine[];
  /** What decides whether two states of a map are the same version. */
  fingerprint(doc: Y.Doc): string;
  /** Copies a map, notes pages re-pointed by `pages` (old id → copy's id); returns the copy's linked pages. */
  copy(source: Y.Doc, target: Y.Doc, pages: ReadonlyMap<string, string>): string[];
  /** Puts a stored map over the current one, keeping only the notes pages `keepsPage` vouches for; returns its links and text. */
  replace(target: Y.Doc, source: Y.Doc, keepsPage: (pageId: string) => boolean): { links: string[]; text: string };
  /** The map's searchable text. */
  text(doc: Y.Doc): string;
}

/** Loads the map operations, once they are needed. */
export type LoadMaps = () => Promise<MapDocuments>;
