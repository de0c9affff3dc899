import type { Attachment, MapNode } from '../model';

/** A workspace page offered for linking. */
export interface PageChoice {
  readonly id: string;
  readonly title: string;
  readonly icon: string | null;
  readonly kind: string | null;
}

/** How many pages the link search lists. */
export const PAGE_CHOICES = 8;

/**
 * The pages an idea may link to from search results: not its own notes page, not one it
 * already links, and no maps (a map lists its own links elsewhere); at most eight.
 */
export function pageChoices(found: readonly PageChoice[], node: MapNode): PageChoice[] {
  const out: PageChoice[] = [];
  for (const page of found) {
    if (page.id === node.pageId || node.linkedPageIds.includes(page.id) || page.kind === 'neuralMap') continue;
    out.push(page);
    if (out.length === PAGE_CHOICES) break;
  }
  return out;
}

/** The toast after linking a page. */
export function linkedToast(title: string): string {
  return `Linked “${title || 'Untitled'}” — it now shows this map in its backlinks`;
}

/** Whether a resolved file address can be opened in a new window. */
export function opensInWindow(url: string): boolean {
  return /^(https?|blob):/i.test(url.trim());
}

/**
 * Stores every chosen file, then gives the full list back; if any file fails, nothing is
 * returned, so an idea never keeps half of a multi-file attachment.
 */
export async function storeAll(files: readonly File[], store: (file: File) => Promise<{ src: string; name: string; size: number }>): Promise<Attachment[]> {
  const out: Attachment[] = [];
  for (const file of files) {
    const stored = await store(file);
    out.push({ src: stored.src, name: stored.name, size: stored.size, type: file.type });
  }
  return out;
}
