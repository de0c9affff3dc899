import { nanoid } from 'nanoid';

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

/**
 * A random identifier over the 64-character URL-safe alphabet: nanoid draws one
 * cryptographic byte per character and indexes with its low 6 bits.
 */
export function newId(kind: IdKind): string {
  return nanoid(ID_LENGTH[kind]);
}
