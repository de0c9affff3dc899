import type { PageRecord } from '../workspace';

/** The pages in Trash whose title (or "Untitled") holds the trimmed query, ignoring case. */
export function filterTrash(pages: readonly PageRecord[], query: string): PageRecord[] {
  const needle = query.trim().toLowerCase();
  if (needle === '') return [...pages];
  return pages.filter((page) => (page.title || 'Untitled').toLowerCase().includes(needle));
}
