/** Where a reminder comes from: a page body's date mentions, or a database row's date properties. */
export type ReminderSource = 'content' | 'props';

/** A reminder as the workspace stores it under its id. */
export interface Reminder {
  readonly id: string;
  readonly at: number;
  readonly label: string;
  readonly pageId: string;
  /** Null until fired, then the time of firing. */
  readonly firedAt: number | null;
  /** Absent for reminders from page bodies. */
  readonly source?: 'props';
}

/** A reminder as a page body or a row produces it. */
export interface ReminderInput {
  readonly id: string;
  readonly at: number;
  readonly label: string;
}

/** A notification in the inbox; items are replaced, never edited in place. */
export interface InboxItem {
  readonly id: string;
  /** "reminder", "automation", or another kind given by the caller. */
  readonly kind: string;
  readonly pageId: string;
  readonly title: string;
  readonly createdAt: number;
  readonly read: boolean;
}
