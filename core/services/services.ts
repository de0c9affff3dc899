import type { SettingsStore, ThemeController } from '../settings';
import type { BackupWorkspace, StoredUpload } from '../../files';
import type { VersionHistory } from '../../history';
import type { CommentsPanelState } from './commentsPanel';
import type { DialogStore } from './dialogs';
import type { ToastStore } from './toasts';

/** What the interface asks of the files stored on this device. */
export interface FileService {
  /** Stores a file and returns its "local:" reference. */
  uploadFile(file: File): Promise<StoredUpload>;
  /** An address the interface can display for a file reference. */
  resolveFile(src: string): Promise<string>;
  /** Saves a backup when one is due; true when one was saved. */
  scheduledBackup(workspace: BackupWorkspace, now: number): Promise<boolean>;
}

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
  readonly files: FileService;
  readonly notifications: Notifications;
  /** Milliseconds since the epoch. */
  readonly clock: () => number;
}
