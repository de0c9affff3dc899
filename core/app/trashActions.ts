import type { AppController } from './AppController';
import type { WorkspaceStore } from '../workspace';
import { navigate, pageRoute } from '../routes';
import { errorMessage } from './pageActions';
import type { ToastStore } from '../services';

/** Restores a page with what was trashed together with it and offers to open it. */
export function restoreWithToast(store: Pick<WorkspaceStore, 'getPage' | 'restoreFromTrash'>, toasts: ToastStore, id: string): void {
  const page = store.getPage(id);
  if (!page || store.restoreFromTrash(id).length === 0) return;
  toasts.show(`Restored “${page.title || 'Untitled'}”`, 4000, { label: 'Open', run: () => navigate(pageRoute(id)) });
}

/**
 * Deletes pages for good and says so. A failure is reported with its message and answers
 * false, so that the asking dialog can stay open.
 */
export async function deleteForGood(
  app: Pick<AppController, 'purge'>,
  toasts: ToastStore,
  ids: readonly string[],
): Promise<boolean> {
  try {
    await app.purge(ids);
  } catch (error) {
    toasts.show(errorMessage(error, 'Couldn’t delete for good'));
    return false;
  }
  toasts.show(ids.length === 1 ? 'Deleted for good' : `${ids.length} pages deleted for good`);
  return true;
}
