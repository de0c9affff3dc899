export { DialogStore, type DialogRequest, type DialogKind, type DialogViewProps } from './dialogs';
export { ToastStore, TOAST_DURATION, type Toast, type ToastAction } from './toasts';
export { CommentsPanelState, type PendingComment } from './commentsPanel';
export type { Services, Notifications } from './services';
export { useCommentsOpen } from './components/useCommentsOpen';
export { ServicesContext, useServices, useSetting, useSettings } from './components/ServicesContext';
