import type { SlashGroup, SlashItem } from './catalogue';

/** A titled run of slash menu rows; untitled when a query is typed. */
export interface SlashSection {
  readonly title: SlashGroup | null;
  readonly items: readonly SlashItem[];
}

const SHOWN_GROUPS: readonly SlashGroup[] = ['Basic blocks', 'Media', 'Embeds', 'Advanced blocks', 'Inline'];

/**
 * How the slash menu lays out its items: without a query, grouped under their titles
 * (database items wait for a query); with one, a single list in result order.
 */
export function slashSections(items: readonly SlashItem[], query: string): SlashSection[] {
  if (query.trim() !== '') return items.length > 0 ? [{ title: null, items }] : [];
  return SHOWN_GROUPS.map((title) => ({ title, items: items.filter((item) => item.group === title) })).filter((section) => section.items.length > 0);
}

/** The rows of the sections in the order the arrow keys walk them. */
export function slashRows(sections: readonly SlashSection[]): SlashItem[] {
  return sections.flatMap((section) => section.items);
}
