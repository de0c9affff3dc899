import { describe, expect, it } from 'vitest';
import type { PageSummary } from '../../core/app';
import { suggestionItems, type SuggestionItem, type SuggestionSource } from './suggestionItems';

const page = (id: string, title: string): PageSummary => ({ id, title, icon: null, isDatabase: false });
const pages = Array.from({ length: 12 }, (_, i) => page(`p${i}`, `Page ${i}`));
const source: SuggestionSource = {
  pageId: 'p0',
  people: () => ['Ada Lovelace', 'Alan Turing', 'Grace Hopper', 'Ada Yonath', 'Adam Smith', 'Barbara Liskov'].map(
    (name, i) => ({ id: `u${i}`, name }),
  ),
  searchPages: (query, limit = 20) => pages.filter((p) => p.title.includes(query)).slice(0, limit),
};
const now = new Date(2026, 2, 6, 10, 30);

function describeItem(item: SuggestionItem): string {
  switch (item.kind) {
    case 'date':
      return `date:${item.choice.label}`;
    case 'person':
      return `person:${item.person.name}`;
    case 'page':
      return `page:${item.page.id}`;
    case 'newPage':
      return `new:${item.title}`;
  }
}

describe('suggestionItems', () => {
  it('offers dates, up to 4 people and 8 pages other than the current one for a bare "@"', () => {
    const items = suggestionItems('', 'all', now, source, 'en-US').map(describeItem);
    expect(items.slice(0, 3)).toEqual(['date:Today', 'date:Tomorrow', 'date:Remind: Tomorrow']);
    expect(items.filter((i) => i.startsWith('person:'))).toHaveLength(4);
    const shownPages = items.filter((i) => i.startsWith('page:'));
    expect(shownPages).toHaveLength(8);
    expect(shownPages).not.toContain('page:p0');
    expect(items.some((i) => i.startsWith('new:'))).toBe(false);
  });

  it('matches people by fuzzy name and ends with a new sub-page for the trimmed query', () => {
    const items = suggestionItems(' ada ', 'all', now, source, 'en-US').map(describeItem);
    expect(items.filter((i) => i.startsWith('person:'))).toEqual(
      expect.arrayContaining(['person:Ada Lovelace', 'person:Ada Yonath']),
    );
    expect(items).not.toContain('person:Barbara Liskov');
    expect(items.at(-1)).toBe('new:ada');
  });

  it('lists only pages for "[[", the current page included', () => {
    const items = suggestionItems('Page', 'pages', now, source).map(describeItem);
    expect(items.every((i) => i.startsWith('page:') || i.startsWith('new:'))).toBe(true);
    expect(items).toContain('page:p0');
  });
});
