import { customRandom, urlAlphabet } from 'nanoid';

/** Identifier lengths by kind of record. */
export const ID_LENGTH = {
  page: 12,
  database: 12,
  synced: 12,
  block: 10,
  mention: 10,
  inbox: 10,
  thread: 10,
  message: 10,
  idea: 10,
  link: 10,
  group: 10,
  viewSet: 10,
  property: 8,
  view: 8,
  option: 8,
  automation: 8,
  rule: 8,
  file: 16,
} as const;

/** The kinds of record that carry a random identifier. */
export type IdKind = keyof typeof ID_LENGTH;

// Cryptographic bytes are drawn a few kilobytes at a time and each handed out once: one call per id made
// the ids of a large paste cost more than reading its text.
const POOL_BYTES = 4096;
let pool = new Uint8Array(0);
let used = 0;

function pooledBytes(count: number): Uint8Array {
  if (used + count > pool.length) {
    pool = crypto.getRandomValues(new Uint8Array(Math.max(POOL_BYTES, count)));
    used = 0;
  }
  used += count;
  return pool.subarray(used - count, used);
}

const randomId = customRandom(urlAlphabet, 21, pooledBytes);

/**
 * A random identifier over the 64-character URL-safe alphabet: nanoid takes one
 * cryptographic byte per character and indexes with its low 6 bits.
 */
export function newId(kind: IdKind): string {
  return randomId(ID_LENGTH[kind]);
}
