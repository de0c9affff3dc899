import type { AppController } from './AppController';
import { absoluteLink, navigate, pageRoute, type Route } from '../routes';
import type { DialogStore, ToastStore } from '../services';

/** What the page actions use: the controller's page operations, the toasts and the dialogs. */
export interface PageActionContext {
  readonly app: Pick<AppController, 'store' | 'trashPages' | 'duplicatePage' | 'saveAsTemplate'>;
  readonly toasts: ToastStore;
  readonly dialogs: DialogStore;
}

/** The message of an error, or the fallback when it has none. */
export function errorMessage(error: unknown, fallback: string): string {
  return error instanceof Error && error.message ? error.message : fallback;
}

/**
 * Moves a page to Trash, leaves it if it is shown (to its parent when that survives),
 * and offers to undo exactly what this action trashed.
 */
export function trashPage({ app, toasts }: PageActionContext, id: string, route: Route): void {
  const { store } = app;
  const page = store.getPage(id);
  if (!page || page.deletedAt !== null) return;
  const collected = app.trashPages([id]);
  // Pages trashed together share one timestamp; earlier-trashed pages keep theirs.
  const stamp = store.getPage(id)?.deletedAt ?? null;
  const trashed = collected.filter((pageId) => store.getPage(pageId)?.deletedAt === stamp);
  if (route.name === 'page' && trashed.includes(route.id)) {
    const parent = page.parentId;
    navigate(parent !== null && !trashed.includes(parent) && store.getPage(parent) ? pageRoute(parent) : '#/home');
  }
  toasts.show(`Moved “${page.title || 'Untitled'}” to Trash`, 6000, {
    label: 'Undo',
    run: () => {
      // Emptied from Trash meanwhile: there is nothing left to bring back or to open.
      if (!store.getPage(id)) {
        toasts.show(`“${page.title || 'Untitled'}” was deleted for good and can’t be restored`);
        return;
      }
      store.restorePages(trashed);
      navigate(pageRoute(id));
    },
  });
}

/** Copies a page with its subtree and opens the copy. */
export async function duplicatePage({ app, toasts }: PageActionContext, id: string): Promise<void> {
  try {
    const copy = await app.duplicatePage(id);
    navigate(pageRoute(copy));
    toasts.show('Page duplicated');
  } catch (error) {
    toasts.show(errorMessage(error, "Couldn't duplicate the page"));
  }
}

/** Locks or unlocks a page without touching it. */
export function toggleLock({ app, toasts }: PageActionContext, id: string): void {
  const page = app.store.getPage(id);
  if (!page) return;
  app.store.updatePage(id, { locked: !page.locked }, { touch: false });
  toasts.show(page.locked ? 'Page unlocked' : 'Page locked. Unlock it from the page menu to edit.');
}

/** Adds a page to the favourites, or removes it, without touching it. */
export function toggleFavorite({ app }: Pick<PageActionContext, 'app'>, id: string): void {
  const page = app.store.getPage(id);
  if (page) app.store.updatePage(id, { favorite: !page.favorite }, { touch: false });
}

/** Saves a page as a workspace template, offering to view the templates. */
export async function saveAsTemplate({ app, toasts, dialogs }: PageActionContext, id: string): Promise<void> {
  try {
    await app.saveAsTemplate(id);
    toasts.show('Saved to your templates', 5000, {
      label: 'View',
      run: () => dialogs.open({ kind: 'templates', parentId: null }),
    });
  } catch (error) {
    toasts.show(errorMessage(error, "Couldn't save the template"));
  }
}

/** Puts the page's absolute link on the clipboard. */
export async function copyLink({ toasts }: Pick<PageActionContext, 'toasts'>, id: string): Promise<void> {
  try {
    await navigator.clipboard.writeText(absoluteLink(window.location, id));
    toasts.show('Link copied');
  } catch {
    toasts.show("Couldn't access the clipboard");
  }
}
