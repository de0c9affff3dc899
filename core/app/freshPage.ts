import type { AppController } from './AppController';

/** How long after its creation a page counts as fresh, in milliseconds. */
export const FRESH_MS = 10_000;

/**
 * Whether the current actor created the page moments ago (and it is neither a template nor
 * a row): its document is used at once, before its stored state has loaded, so typing can start.
 */
export function isFresh(app: AppController, pageId: string, now: number): boolean {
  const page = app.store.getPage(pageId);
  return (
    !!page &&
    page.createdBy === app.store.actor &&
    now - page.createdAt < FRESH_MS &&
    page.templateOf === null &&
    page.rowOf === null
  );
}
