import type { MapActions } from '../../view/MapActions';
import type { MapPrefsStore } from '../../view/prefs';
import type { PageChoice } from '../ideaLinks';

/** A workspace page as the panel lists it. */
export interface PanelPage {
  readonly id: string;
  readonly title: string;
  readonly icon: string | null;
}

/** A file as the workspace file store keeps it. */
export interface StoredFile {
  readonly src: string;
  readonly name: string;
  readonly size: number;
}

/** What the side panel needs beyond the map: workspace pages, files and the view's own dialogs. */
export interface PanelServices {
  readonly actions: MapActions;
  readonly editable: boolean;
  readonly prefs: MapPrefsStore;
  /** The indexed text of a page, for the notes preview. */
  notesText(pageId: string): string;
  /** A live (not deleted) page, or null. */
  page(pageId: string): PanelPage | null;
  /** Gives a page the idea's icon. */
  setPageIcon(pageId: string, icon: string | null): void;
  /** Deletes ideas, asking first when they have ideas underneath. */
  remove(ids: readonly string[]): void;
  /** Turns the panel preference off. */
  close(): void;
  /** The workspace search's pages for a query (recent pages for an empty one). */
  searchPages(query: string): readonly PageChoice[];
  /** Shows a workspace page. */
  openPage(pageId: string): void;
  /** Keeps a file in the workspace file store. */
  storeFile(file: File): Promise<StoredFile>;
  /** A displayable address for a stored file's reference. */
  resolveFile(src: string): Promise<string>;
  /** Opens a file's web or blob address in a new window (the desktop window saves it instead). */
  openWindow(url: string, name: string): void;
}
