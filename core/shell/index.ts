import { DialogStore, type DialogRequest } from './dialogs';
import { ToastStore, TOAST_DURATION, type ToastAction } from './toasts';

export { DialogStore, type DialogRequest, type DialogKind } from './dialogs';
export { ToastStore, TOAST_DURATION, type Toast, type ToastAction } from './toasts';
export { relativeTime } from './relativeTime';
export { formatBytes } from './formatBytes';
export { greeting } from './greeting';
export {
  SHORTCUTS,
  effectiveShortcut,
  combinationOf,
  shortcutFor,
  type ShortcutId,
  type ShortcutDef,
  type KeyPress,
  type FocusState,
} from './shortcuts';

/** The application-wide current dialog. */
export const dialogs = new DialogStore();

/** The application-wide toast list. */
export const toasts = new ToastStore();

/** Shows a toast: every part of the interface reports outcomes through this. */
export function toast(message: string, duration = TOAST_DURATION, action?: ToastAction): void {
  toasts.show(message, duration, action);
}

/** Opens a dialog, replacing any open one. */
export function openDialog(request: DialogRequest): void {
  dialogs.open(request);
}

/** Closes the open dialog. */
export function closeDialog(): void {
  dialogs.close();
}
