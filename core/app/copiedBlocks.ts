import { stripIds, type Block } from '../blocks';

/** How the ids of a copied subtree map to those of the copy. */
export interface CopyMapping {
  /** Old page id → new page id, for every copied page. */
  readonly pages: ReadonlyMap<string, string>;
  /** Old database id → new database id, for every copied database. */
  readonly databases: ReadonlyMap<string, string>;
  /** `viewSetKey(database, set)` → the new set, for linked views of databases left behind. */
  readonly viewSets: ReadonlyMap<string, string>;
}

type Writable = { type?: string; attrs?: Record<string, unknown>; content?: Writable[] };

const MAIN = 'main';

/** The key of a pair of database and view set. */
export function viewSetKey(databaseId: string, set: string): string {
  return `${databaseId}\u0000${set}`;
}

function setOf(attrs: Readonly<Record<string, unknown>> | undefined): string {
  const set = attrs?.viewSet;
  return typeof set === 'string' && set !== '' ? set : MAIN;
}

function visit(blocks: readonly Block[], fn: (block: Block) => void): void {
  for (const block of blocks) {
    fn(block);
    if (block.content) visit(block.content, fn);
  }
}

/**
 * The pairs of database and view set, each once, through which the blocks show a database
 * that is not copied along with them in a set other than "main": each needs a set of its own.
 */
export function linkedViewPairs(
  blocks: readonly Block[],
  copiedDatabases: ReadonlyMap<string, string>,
): { databaseId: string; set: string }[] {
  const pairs = new Map<string, { databaseId: string; set: string }>();
  visit(blocks, (block) => {
    const databaseId = block.attrs?.databaseId;
    if (block.type !== 'database' || typeof databaseId !== 'string' || copiedDatabases.has(databaseId)) return;
    const set = setOf(block.attrs);
    if (set !== MAIN) pairs.set(viewSetKey(databaseId, set), { databaseId, set });
  });
  return [...pairs.values()];
}

/**
 * A copy of a page's blocks for the copied page: no block ids, fresh mention ids, and page
 * blocks, page mentions and database blocks pointed into the copy where their target was copied.
 */
export function copiedBlocks(blocks: readonly Block[], mapping: CopyMapping): Block[] {
  const copy = stripIds(blocks) as unknown as Writable[];
  const rewrite = (block: Writable): void => {
    const attrs = block.attrs;
    if (attrs) {
      if (block.type === 'pageBlock' && typeof attrs.pageId === 'string') attrs.pageId = mapping.pages.get(attrs.pageId) ?? attrs.pageId;
      if (block.type === 'mention' && attrs.kind === 'page' && typeof attrs.id === 'string') attrs.id = mapping.pages.get(attrs.id) ?? attrs.id;
      if (block.type === 'database' && typeof attrs.databaseId === 'string') {
        const old = attrs.databaseId;
        const set = setOf(attrs);
        attrs.databaseId = mapping.databases.get(old) ?? old;
        const linked = mapping.viewSets.get(viewSetKey(old, set));
        if (linked !== undefined) attrs.viewSet = linked;
      }
    }
    block.content?.forEach(rewrite);
  };
  copy.forEach(rewrite);
  return copy as Block[];
}
