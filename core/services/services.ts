import type { SettingsStore, ThemeController } from '../settings';
import type { FileStore } from '../../files';
import type { VersionHistory } from '../../history';
import type { LoadMaps } from '../storage';
import type { CommentsPanelState } from './commentsPanel';
import type { DialogStore } from './dialogs';
import type { ToastStore } from './toasts';

/** The platform's system notifications, where it has them and the user allowed them. */
export interface Notifications {
  /** Shows a notification; `onClick` runs when the user clicks it. Does nothing when not allowed. */
  show(title: string, body: string, onClick: () => void): void;
}

/**
 * The application's services, created once at start-up and handed down: to the controller
 * when it opens and to the views through their context. Each consumer takes the pieces it uses.
 */
export interface Services {
  readonly settings: SettingsStore;
  readonly theme: ThemeController;
  readonly toasts: ToastStore;
  readonly dialogs: DialogStore;
  readonly comments: CommentsPanelState;
  readonly history: VersionHistory;
  /** The files stored on this device. */
  readonly files: FileStore;
  readonly notifications: Notifications;
  /** Loads the map model's document operations when a map needs them. */
  readonly loadMaps: LoadMaps;
  /** Milliseconds since the epoch. */
  readonly clock: () => number;
}
