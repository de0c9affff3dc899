import type { ToastStore } from '../../core/services';
import type { DatabaseStore } from '../store';

/** Moves rows to Trash and offers to undo it for six seconds. */
export function deleteRowsWithUndo(store: Pick<DatabaseStore, 'deleteRows'>, toasts: Pick<ToastStore, 'show'>, ids: readonly string[]): void {
  if (ids.length === 0) return;
  const undo = store.deleteRows(ids);
  toasts.show(ids.length === 1 ? 'Page deleted' : `${ids.length} pages deleted`, 6000, { label: 'Undo', run: () => undo() });
}

/** Copies a row page's link, saying whether the clipboard took it. */
export async function copyRowLink(link: string, toasts: Pick<ToastStore, 'show'>, clipboard: Pick<Clipboard, 'writeText'> | undefined = navigator.clipboard): Promise<void> {
  try {
    if (!clipboard) throw new Error('No clipboard');
    await clipboard.writeText(link);
    toasts.show('Link copied');
  } catch {
    toasts.show("Couldn't access the clipboard");
  }
}
