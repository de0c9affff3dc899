import type { AppController } from '../app/AppController';
import { navigate, pageRoute } from '../routes';
import { errorMessage } from '../app';
import { toast } from '../services';
import { titleOf } from './moveTargets';

/** Restores a page with what was trashed together with it and offers to open it. */
export function restoreWithToast(app: Pick<AppController, 'store'>, id: string): void {
  const page = app.store.getPage(id);
  if (!page || app.store.restoreFromTrash(id).length === 0) return;
  toast(`Restored “${titleOf(page)}”`, 4000, { label: 'Open', run: () => navigate(pageRoute(id)) });
}

/**
 * Deletes pages for good and says so. A failure is reported with its message and answers
 * false, so that the asking dialog can stay open.
 */
export async function deleteForGood(app: Pick<AppController, 'purge'>, ids: readonly string[]): Promise<boolean> {
  try {
    await app.purge(ids);
  } catch (error) {
    toast(errorMessage(error, 'Couldn’t delete for good'));
    return false;
  }
  toast(ids.length === 1 ? 'Deleted for good' : `${ids.length} pages deleted for good`);
  return true;
}
