// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { taskDatabase } from '../../card/fixtures';
import { clickButton, dragOnto, drawLayout, type DrawnLayout } from '../../../tests/helpers';
import { CalendarView } from './CalendarView';

let drawn: DrawnLayout | null = null;
afterEach(() => {
  drawn?.unmount();
  drawn = null;
});

// The store's clock stands at 4 March 2026.
function calendar(rows: Parameters<typeof taskDatabase>[1], options: { showWeekends?: boolean } = {}) {
  const t = taskDatabase('calendar', rows);
  t.store.updateView(t.db.id, t.viewId, { dateProperty: t.due.id, showWeekends: options.showWeekends ?? true });
  drawn = drawLayout(CalendarView, t.store, t.db.id, t.viewId, { weekStart: 1 });
  const element = drawn.element;
  const day = (date: string) => element.querySelector<HTMLElement>(`[data-day="${date}"]`)!;
  const entries = (date: string) => [...day(date).querySelectorAll('.db-calendar-entry .db-row-name')].map((n) => n.textContent);
  const entry = (date: string, title: string) => [...day(date).querySelectorAll('.db-calendar-entry')].find((e) => e.textContent === title)!;
  const dueOf = (title: string) => t.store.row(t.ids.get(title)!)!.values[t.due.id];
  return { ...t, element, day, entries, entry, dueOf };
}

describe('calendar', () => {
  it('asks for a date property when the database has none', () => {
    const t = taskDatabase('table', []);
    t.store.deleteProperty(t.db.id, t.due.id);
    t.store.changeViewType(t.db.id, t.viewId, 'calendar');
    for (const p of t.store.database(t.db.id)!.properties) if (p.type === 'date') t.store.deleteProperty(t.db.id, p.id);
    drawn = drawLayout(CalendarView, t.store, t.db.id, t.viewId);
    expect(drawn.element.textContent).toContain('Choose a date property for this calendar in the view settings.');
  });

  it('shows a span in both months it crosses and moves it by the days an entry is dragged', () => {
    const c = calendar([['Trip', null, '2026-03-30']]);
    act(() => c.store.setValue(c.ids.get('Trip')!, c.due.id, { start: '2026-03-30T09:00', end: '2026-04-02' }));
    expect(['2026-03-30', '2026-03-31', '2026-04-01', '2026-04-02', '2026-04-03'].map((d) => c.entries(d).length)).toEqual([1, 1, 1, 1, 0]);
    clickButton(c.element, 'Next month');
    expect(c.element.querySelector('.db-calendar-title')!.textContent).toBe('April 2026');
    expect(c.entries('2026-03-31')).toEqual(['Trip']);
    dragOnto(c.entry('2026-03-31', 'Trip'), c.day('2026-04-02'));
    expect(c.dueOf('Trip')).toMatchObject({ start: '2026-04-01T09:00', end: '2026-04-04' });
  });

  it('drops weekends from a month starting on a Sunday with Monday weeks', () => {
    const c = calendar([], { showWeekends: false });
    const headings = [...c.element.querySelectorAll('[role="columnheader"]')].map((h) => h.textContent);
    expect(headings).toEqual(['Mon', 'Tue', 'Wed', 'Thu', 'Fri']);
    expect(c.element.querySelector('[role="gridcell"]')!.getAttribute('data-day')).toBe('2026-02-23');
  });

  it('lists three entries and the rest behind "<n> more", marks today and adds a page on a day', () => {
    const c = calendar(['A', 'B', 'C', 'D', 'E'].map((t) => [t, null, '2026-03-10'] as const));
    expect(c.entries('2026-03-10')).toEqual(['A', 'B', 'C']);
    clickButton(c.day('2026-03-10'), '2 more');
    expect(c.element.querySelector('[role="dialog"][aria-label="More pages"]')!.querySelectorAll('.db-calendar-entry')).toHaveLength(5);
    expect(c.day('2026-03-04').textContent).toContain('4 (today)');
    clickButton(c.day('2026-03-12'), 'New page on March 12');
    expect(c.entries('2026-03-12')).toEqual(['Untitled']);
  });

  it('gives an undated row the day it is dragged onto', () => {
    const c = calendar([['Loose', null, null]]);
    clickButton(c.element, 'No date (1)');
    const popover = c.element.querySelector('[aria-label="Pages without a date"]')!;
    expect(popover.textContent).toContain('Drag onto a day to give it a date.');
    dragOnto(popover.querySelector('.db-calendar-entry')!, c.day('2026-03-20'));
    expect(c.dueOf('Loose')).toEqual({ start: '2026-03-20' });
    expect(c.element.textContent).not.toContain('No date');
  });
});
