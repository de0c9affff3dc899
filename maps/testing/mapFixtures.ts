import * as Y from 'yjs';
import { MapStore } from '../model/MapStore';

/** A store over a fresh document with a clock that moves one millisecond per reading. */
export function freshStore(doc = new Y.Doc()): MapStore {
  const store = new MapStore(doc);
  let t = 1_000;
  store.now = () => t++;
  return store;
}

/** A map built from an indented outline: two spaces per level, the first line the central idea. */
export function mapFrom(outline: string, store = freshStore()): { store: MapStore; id: (title: string) => string } {
  const ids = new Map<string, string>();
  const stack: string[] = [];
  for (const line of outline.split('\n').filter((l) => l.trim() !== '')) {
    const depth = (line.length - line.trimStart().length) / 2;
    const title = line.trim();
    const id = depth === 0 && stack.length === 0 ? store.init(title) : store.addChild(stack[depth - 1]!, { title });
    stack[depth] = id;
    stack.length = depth + 1;
    ids.set(title, id);
  }
  return {
    store,
    id: (title) => {
      const found = ids.get(title);
      if (found === undefined) throw new Error(`No idea titled ${title}`);
      return found;
    },
  };
}
