import * as Y from 'yjs';
import { WorkspaceStore } from '../../core/workspace';
import type { DatabaseEffects } from './effects';
import { DatabaseStore } from './DatabaseStore';

/** A database store over a fresh document, with a clock tests can move; for tests and benchmarks. */
export function openStore(effects: DatabaseEffects = {}, doc = new Y.Doc()) {
  const workspace = new WorkspaceStore(doc);
  let clock = new Date(2026, 2, 4, 10, 30).getTime();
  workspace.now = () => clock;
  const store = new DatabaseStore(workspace, effects);
  return {
    doc,
    workspace,
    store,
    /** Moves the clock to an instant. */
    setClock: (at: number) => {
      clock = at;
    },
    /** Moves the clock on by some milliseconds. */
    tick: (ms = 1000) => {
      clock += ms;
    },
  };
}

/** A small deterministic random source for seeded operation sequences. */
export function seededRandom(seed: number): () => number {
  let state = seed >>> 0 || 1;
  return () => {
    state ^= state << 13;
    state >>>= 0;
    state ^= state >>> 17;
    state ^= state << 5;
    state >>>= 0;
    return state / 2 ** 32;
  };
}

/** Exchanges every update between two documents. */
export function syncDocs(a: Y.Doc, b: Y.Doc): void {
  Y.applyUpdate(b, Y.encodeStateAsUpdate(a, Y.encodeStateVector(b)));
  Y.applyUpdate(a, Y.encodeStateAsUpdate(b, Y.encodeStateVector(a)));
}
