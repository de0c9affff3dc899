import * as Y from 'yjs';

/**
 * How many applied changes a document still holds back because the changes they build on are
 * missing: the inserted items and deleted ranges waiting in its store.
 */
export function unloadedChanges(doc: Y.Doc): number {
  const { pendingStructs, pendingDs } = doc.store;
  let count = 0;
  if (pendingStructs) {
    for (const struct of Y.decodeUpdateV2(pendingStructs.update).structs) if (!(struct instanceof Y.Skip)) count += struct.length;
  }
  if (pendingDs) {
    for (const ranges of Y.decodeUpdateV2(pendingDs).ds.clients.values()) for (const range of ranges) count += range.len;
  }
  return count;
}
