import type { MapActions } from '../../view/MapActions';
import type { MapPrefsStore } from '../../view/prefs';

/** A workspace page as the panel lists it. */
export interface PanelPage {
  readonly id: string;
  readonly title: string;
  readonly icon: string | null;
}

/** What the side panel needs beyond the map: workspace pages and the view's own dialogs. */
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
}
