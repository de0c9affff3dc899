import { termsPattern } from './termsPattern';
import type { PageRecord, WorkspaceStore } from '../core/workspace';

/** The most hits the search dialog asks for. */
export const DIALOG_LIMIT = 30;

/** The line above the results: the count ("30+" when the limit was reached) or "Recent", and the back-fill. */
export function resultsHeader(hits: number, hasQuery: boolean, pending: number, titleOnly: boolean): string {
  const count = hits === DIALOG_LIMIT ? `${DIALOG_LIMIT}+` : String(hits);
  const head = hasQuery ? `${count} ${hits === 1 ? 'result' : 'results'}` : 'Recent';
  if (pending === 0 || titleOnly) return head;
  return `${head} · Indexing ${pending} ${pending === 1 ? 'page' : 'pages'}…`;
}

/** A text cut into runs, `marked` where any of the terms occurs (case-insensitive, taken literally). */
export function highlightRuns(text: string, terms: readonly string[]): { readonly text: string; readonly marked: boolean }[] {
  const words = termsPattern(terms);
  if (words === null || text === '') return text === '' ? [] : [{ text, marked: false }];
  const pattern = new RegExp(words, 'gi');
  const runs: { text: string; marked: boolean }[] = [];
  let last = 0;
  // A loop over the matches rather than a split on the pattern, which copies the expression
  // at every call; terms are never empty, so every match moves on.
  for (let match = pattern.exec(text); match !== null; match = pattern.exec(text)) {
    if (match.index > last) runs.push({ text: text.slice(last, match.index), marked: false });
    runs.push({ text: match[0], marked: true });
    last = pattern.lastIndex;
  }
  if (last < text.length) runs.push({ text: text.slice(last), marked: false });
  return runs;
}

/** The pages the "In page" filter offers: the open page's ancestors and itself, then the top-level pages, each once. */
export function inPageChoices(store: Pick<WorkspaceStore, 'getPage' | 'ancestors' | 'children'>, openPageId: string | null): PageRecord[] {
  const open = openPageId === null ? undefined : store.getPage(openPageId);
  const chosen = open ? [...store.ancestors(open.id), open] : [];
  const seen = new Set(chosen.map((page) => page.id));
  return [...chosen, ...store.children(null).filter((page) => !seen.has(page.id))];
}
