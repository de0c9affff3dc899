export { DialogStore, type DialogRequest, type DialogKind } from './dialogs';
export { ToastStore, TOAST_DURATION, type Toast, type ToastAction } from './toasts';
export { CommentsPanelState, type PendingComment } from './commentsPanel';
export { dialogs, toasts, commentsPanel, toast, openDialog, closeDialog } from './appWide';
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
export { trashPage, duplicatePage, toggleLock, toggleFavorite, saveAsTemplate, copyLink, errorMessage } from './pageActions';
export { runShortcut, installGlobalShortcuts, focusState, viewTitle } from './shortcutActions';
