import type { PageRecord } from '../../core/workspace';

/** Whether the page has a body document: the host page of a full-page database shows its database instead. */
export function hasBodyDoc(page: PageRecord): boolean {
  return page.databaseId === null;
}

/** A locked page and a page in Trash cannot be edited. */
export function isReadOnly(page: PageRecord): boolean {
  return page.locked || page.deletedAt !== null;
}

/** The title field's placeholder. */
export function titlePlaceholder(page: PageRecord): string {
  if (page.databaseId !== null) return 'Untitled database';
  if (page.templateOf !== null) return 'Untitled template';
  return 'New page';
}

/** The classes of the page element, from its look fields. */
export function pageClasses(page: PageRecord): string {
  const classes = ['page'];
  if (page.font !== 'default') classes.push(`font-${page.font}`);
  if (page.smallText) classes.push('small-text');
  if (page.fullWidth) classes.push('full-width');
  if (page.databaseId !== null) classes.push('is-database');
  return classes.join(' ');
}

/** The window title on a page: its icon and title, "Untitled" when the title is empty. */
export function windowTitle(page: Pick<PageRecord, 'icon' | 'title'>): string {
  const title = page.title || 'Untitled';
  return page.icon ? `${page.icon} ${title}` : title;
}

/** A title as the field stores it: newlines dropped. */
export function cleanTitle(text: string): string {
  return text.replace(/[\r\n]+/g, '');
}
