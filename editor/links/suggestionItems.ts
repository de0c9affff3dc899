import Fuse from 'fuse.js';
import type { PageSummary, Person } from '../../core/app';
import { dateChoices, type DateChoice } from './dateChoices';

/** One row of the mention menu. */
export type SuggestionItem =
  | { readonly kind: 'date'; readonly choice: DateChoice }
  | { readonly kind: 'person'; readonly person: Person }
  | { readonly kind: 'page'; readonly page: PageSummary }
  | { readonly kind: 'newPage'; readonly title: string };

/** "all" for "@" (dates, people, pages), "pages" for "[[". */
export type SuggestionMode = 'all' | 'pages';

/** What the menu asks of the page's host. */
export interface SuggestionSource {
  readonly pageId: string;
  people(): Person[];
  searchPages(query: string, limit?: number): PageSummary[];
}

const PEOPLE_SHOWN = 4;
const PAGES_SHOWN = 8;

/** The rows for a query, in the menu's order: dates, people, pages, then a new sub-page. */
export function suggestionItems(
  query: string,
  mode: SuggestionMode,
  now: Date,
  source: SuggestionSource,
  locale?: string,
): SuggestionItem[] {
  const items: SuggestionItem[] = [];
  if (mode === 'all') {
    for (const choice of dateChoices(query, now, locale)) items.push({ kind: 'date', choice });
    const people = source.people();
    const matched =
      query === ''
        ? people
        : new Fuse(people, { keys: ['name'], threshold: 0.4 }).search(query).map((result) => result.item);
    for (const person of matched.slice(0, PEOPLE_SHOWN)) items.push({ kind: 'person', person });
  }
  // One more than shown, so leaving out the current page still fills the list.
  const pages = source
    .searchPages(query, PAGES_SHOWN + 1)
    .filter((page) => mode === 'pages' || page.id !== source.pageId)
    .slice(0, PAGES_SHOWN);
  for (const page of pages) items.push({ kind: 'page', page });
  const title = query.trim();
  if (title !== '') items.push({ kind: 'newPage', title });
  return items;
}
