// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { manyRows, taskDatabase } from '../../card/fixtures';
import { drawLayout, type DrawnLayout } from '../../../tests/helpers';
import { TimelineView } from './TimelineView';

let drawn: DrawnLayout | null = null;
afterEach(() => {
  drawn?.unmount();
  drawn = null;
});

// The store's clock stands at 4 March 2026.
function timeline(rows: Parameters<typeof taskDatabase>[1], patch: Record<string, unknown> = {}) {
  const t = taskDatabase('timeline', rows);
  t.store.updateView(t.db.id, t.viewId, { dateProperty: t.due.id, endDateProperty: null, timelineScale: 'week', ...patch });
  drawn = drawLayout(TimelineView, t.store, t.db.id, t.viewId);
  const element = drawn.element;
  const bar = (title: string) => element.querySelector<HTMLElement>(`.db-timeline-bar[data-row-id="${t.ids.get(title)}"]`)!;
  const dueOf = (title: string) => t.store.row(t.ids.get(title)!)!.values[t.due.id];
  return { ...t, element, bar, dueOf, opened: drawn.opened };
}

function pointer(target: Element, type: string, clientX: number) {
  const event = new MouseEvent(type, { bubbles: true, cancelable: true, clientX, button: 0 });
  act(() => void target.dispatchEvent(event));
}

function key(target: Element, name: string, shiftKey = false) {
  act(() => void target.dispatchEvent(new KeyboardEvent('keydown', { key: name, shiftKey, bubbles: true, cancelable: true })));
}

describe('timeline', () => {
  it('asks for a date property when the database has none', () => {
    const t = taskDatabase('table', []);
    for (const p of t.store.database(t.db.id)!.properties) if (p.type === 'date') t.store.deleteProperty(t.db.id, p.id);
    t.store.changeViewType(t.db.id, t.viewId, 'timeline');
    for (const p of t.store.database(t.db.id)!.properties) if (p.type === 'date') t.store.deleteProperty(t.db.id, p.id);
    drawn = drawLayout(TimelineView, t.store, t.db.id, t.viewId);
    expect(drawn.element.textContent).toContain('Choose a date property for this timeline in the view settings.');
  });

  it('draws a described bar per dated row and a lane that gives an undated row the clicked day', () => {
    const t = timeline([
      ['Launch', null, '2026-03-10'],
      ['Loose', null, null],
    ]);
    expect(t.bar('Launch').getAttribute('aria-label')).toBe('Launch: Mar 10 to Mar 10');
    expect(t.bar('Launch').style.width).toBe('40px');
    expect(t.element.textContent).toContain('Loose · no date');
    const lane = t.element.querySelector<HTMLElement>('.db-timeline-lane.is-undated')!;
    expect(lane.title).toBe('Click to set a date');
    // The canvas starts 37 days before today (30 days and the 7-day margin): day 37 is 4 March.
    act(() => lane.dispatchEvent(new MouseEvent('click', { bubbles: true, clientX: 37 * 40 + 10 })));
    expect(t.dueOf('Loose')).toEqual({ start: '2026-03-04' });
    expect(t.element.textContent).toContain('Drag bars to move them, or their edges to change dates.');
  });

  it('stretches a single day by its end grip and stops its start grip at the end', () => {
    const t = timeline([['Launch', null, '2026-03-10']]);
    const grip = (side: string) => t.bar('Launch').querySelector(`.db-timeline-grip.is-${side}`)!;
    pointer(grip('end'), 'pointerdown', 500);
    pointer(grip('end'), 'pointermove', 550);
    expect(t.bar('Launch').style.width).toBe('80px');
    pointer(grip('end'), 'pointerup', 620);
    expect(t.dueOf('Launch')).toEqual({ start: '2026-03-10', end: '2026-03-13' });
    pointer(grip('start'), 'pointerdown', 500);
    pointer(grip('start'), 'pointerup', 500 + 40 * 9);
    expect(t.dueOf('Launch')).toEqual({ start: '2026-03-13', end: '2026-03-13' });
  });

  it('opens a bar on a click or Enter and moves it, or its end, by a day with the arrow keys', () => {
    const t = timeline([['Launch', null, '2026-03-10']]);
    pointer(t.bar('Launch'), 'pointerdown', 300);
    pointer(t.bar('Launch'), 'pointerup', 302);
    key(t.bar('Launch'), 'Enter');
    expect(t.opened).toEqual([t.ids.get('Launch'), t.ids.get('Launch')]);
    key(t.bar('Launch'), 'ArrowRight');
    expect(t.dueOf('Launch')).toEqual({ start: '2026-03-11' });
    key(t.bar('Launch'), 'ArrowRight', true);
    expect(t.dueOf('Launch')).toEqual({ start: '2026-03-11', end: '2026-03-12' });
  });

  it('moves the end-date property, not the date\u2019s own end, when one is chosen', () => {
    const t = taskDatabase('timeline', [['Build', null, '2026-03-10']]);
    const until = t.store.addProperty(t.db.id, { type: 'date', name: 'Until' });
    t.store.setValue(t.ids.get('Build')!, until.id, { start: '2026-03-12' });
    t.store.updateView(t.db.id, t.viewId, { dateProperty: t.due.id, endDateProperty: until.id, timelineScale: 'week' });
    drawn = drawLayout(TimelineView, t.store, t.db.id, t.viewId);
    const bar = drawn.element.querySelector<HTMLElement>('.db-timeline-bar')!;
    expect(bar.getAttribute('aria-label')).toBe('Build: Mar 10 to Mar 12');
    key(bar, 'ArrowRight');
    expect(t.store.row(t.ids.get('Build')!)!.values[until.id]).toEqual({ start: '2026-03-13' });
    expect(t.store.row(t.ids.get('Build')!)!.values[t.due.id]).toEqual({ start: '2026-03-11' });
  });

  it('lists names and the first two shown values with the table, and draws only lanes near the screen', () => {
    const t = timeline(manyRows(10_000, (i) => (i % 2 ? 'Red' : null)), { showTable: true });
    act(() => t.store.updateView(t.db.id, t.viewId, { visible: [t.team.id, t.due.id] }));
    expect(t.element.querySelector('.db-timeline-cells.is-heading')!.textContent).toBe('Name');
    const lanes = t.element.querySelectorAll('.db-timeline-lane-row');
    expect(lanes.length).toBeGreaterThan(10);
    expect(lanes.length).toBeLessThan(200);
    expect(lanes[1]!.querySelector('.db-timeline-cells')!.textContent).toBe('Row 1Red');
  });
});
