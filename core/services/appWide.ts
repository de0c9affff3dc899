import { DialogStore, type DialogRequest } from './dialogs';
import { ToastStore, TOAST_DURATION, type ToastAction } from './toasts';
import { CommentsPanelState } from './commentsPanel';

/** The application-wide current dialog. */
export const dialogs = new DialogStore();

/** The application-wide toast list. */
export const toasts = new ToastStore();

/** The comments panel's open flag and pending new comment, shared by every page. */
export const commentsPanel = new CommentsPanelState();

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
