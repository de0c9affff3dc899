import type { Block } from '../core/blocks';

/** Where a link to a page points in one output file, and the title it shows. */
export interface PageLinkTarget {
  readonly title: string;
  readonly href: string;
}

/** A database as a table of texts: the column names first, then one row per record. */
export interface DatabaseTable {
  readonly name: string;
  readonly rows: readonly (readonly string[])[];
  readonly href?: string;
}

/** What the serialisers ask while they write one output file. */
export interface ExportContext {
  /** The target of a link to a page, or null when the page does not exist. */
  pageLink(pageId: string): PageLinkTarget | null;
  /** The address written for a media source. */
  fileUrl(src: string): string;
  /** A database block's table, or null when the database does not exist. */
  database(databaseId: string, viewSet: string): DatabaseTable | null;
  /** The loaded content of a synced block; empty when it is not loaded. */
  synced(syncedId: string): readonly Block[];
}

/** A string attribute of a block, or the fallback. */
export function textAttr(block: Block, name: string, fallback = ''): string {
  const value = block.attrs?.[name];
  return typeof value === 'string' ? value : fallback;
}

/** A numeric attribute of a block, or the fallback. */
export function numberAttr(block: Block, name: string, fallback: number): number {
  const value = block.attrs?.[name];
  return typeof value === 'number' && Number.isFinite(value) ? value : fallback;
}

/** Text runs next to each other with the same marks, joined into one, so wrappers are written once. */
export function mergeRuns(nodes: readonly Block[]): Block[] {
  const merged: Block[] = [];
  for (const node of nodes) {
    const last = merged[merged.length - 1];
    if (node.type === 'text' && last?.type === 'text' && sameMarks(last, node)) {
      merged[merged.length - 1] = { ...last, text: (last.text ?? '') + (node.text ?? '') };
    } else {
      merged.push(node);
    }
  }
  return merged;
}

function sameMarks(a: Block, b: Block): boolean {
  return JSON.stringify(a.marks ?? []) === JSON.stringify(b.marks ?? []);
}

/** The mark of a text run with that name, if it has one. */
export function markOf(node: Block, name: string): { readonly attrs?: Readonly<Record<string, unknown>> } | undefined {
  return node.marks?.find((mark) => mark.type === name);
}

/**
 * Tracks the synced blocks being written, so one whose content holds itself (directly or
 * through another) is written once instead of forever.
 */
export class SyncedPath {
  private readonly open = new Set<string>();

  /** Writes the content of a synced block, or nothing when it is already being written further up. */
  enter(syncedId: string, write: () => string): string {
    if (this.open.has(syncedId)) return '';
    this.open.add(syncedId);
    try {
      return write();
    } finally {
      this.open.delete(syncedId);
    }
  }
}
