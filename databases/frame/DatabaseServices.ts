import type { ToastStore } from '../../core/services';
import type { SettingsStore } from '../../core/settings';
import type { FileStore } from '../../files';
import type { DatabaseStore } from '../store';

/** What the database screens use of the application; built once by the application and handed in. */
export interface DatabaseServices {
  readonly dbs: DatabaseStore;
  readonly toasts: ToastStore;
  /** The per-device preferences: the active view of each view set (`dbViews`), among others. */
  readonly settings: SettingsStore;
  readonly files: Pick<FileStore, 'uploadFile' | 'resolveFile' | 'hold'>;
  /** A page's title and icon, for the names of host pages; undefined for an unknown page. */
  page(pageId: string): { readonly title: string; readonly icon: string | null } | undefined;
  /** Opens a page, a row's page included. */
  openPage(pageId: string): void;
  /** A page's absolute link, as copied to the clipboard and carried by row drags. */
  pageLink(pageId: string): string;
  /** The interface locale for the platform's formatters, or undefined for the browser's own. */
  locale(): string | undefined;
  /** The first day of the week of date grids: 0 for Sunday, 1 for Monday. */
  weekStart(): number;
}
