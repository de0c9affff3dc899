// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { drawLayout, type DrawnLayout } from '../../../tests/helpers';
import { openStore } from '../../store/testing';
import { ChartView } from './ChartView';

let drawn: DrawnLayout | null = null;
afterEach(() => {
  drawn?.unmount();
  drawn = null;
});

/** A chart of a status property; rows as status names. */
function statusChart(statuses: readonly string[], chart: Record<string, unknown> = {}) {
  const { store } = openStore();
  const db = store.create({ parentId: null, inline: false, blankRows: 0 });
  const status = store.addProperty(db.id, { type: 'status', name: 'Status' });
  const option = (name: string) => store.database(db.id)!.properties.find((p) => p.id === status.id)!.options!.find((o) => o.name === name)!.id;
  const ids = statuses.map((s) => {
    const id = store.addRow(db.id, {});
    store.setValue(id, status.id, option(s));
    return id;
  });
  const view = store.database(db.id)!.views[0]!;
  store.changeViewType(db.id, view.id, 'chart');
  store.updateView(db.id, view.id, { name: 'Progress', chart: { kind: 'bar', xProperty: status.id, y: { fn: 'count' }, ...chart } });
  drawn = drawLayout(ChartView, store, db.id, view.id);
  const element = drawn.element;
  const marks = () => [...element.querySelectorAll('rect, circle, path.db-chart-slice')].map((m) => m.getAttribute('aria-label'));
  const texts = (selector: string) => [...element.querySelectorAll(selector)].map((t) => t.textContent);
  return { store, status, option, ids, element, marks, texts };
}

describe('chart', () => {
  it('keeps the empty status options at 0, counts with whole ticks, and describes itself', () => {
    const c = statusChart(['Done', 'Done', 'Done']);
    expect(c.texts('.db-chart-labels text')).toEqual(['Not started', 'In progress', 'Done']);
    expect(c.marks()).toEqual(['Done: 3']);
    expect(c.texts('.db-chart-grid text')).toEqual(['0', '1', '2', '3']);
    expect(c.element.querySelector('svg')!.getAttribute('aria-label')).toBe('Bar chart of 3 pages: Not started 0, In progress 0, Done 3');
    const table = c.element.querySelector('table')!;
    expect(table.querySelector('caption')!.textContent).toBe('Progress data');
    expect([...table.querySelectorAll('tbody tr')].map((r) => r.textContent)).toEqual(['Not started0', 'In progress0', 'Done3']);
  });

  it('redraws when a row\u2019s value changes', () => {
    const c = statusChart(['Done', 'In progress']);
    act(() => c.store.setValue(c.ids[1]!, c.status.id, c.option('Done')));
    expect(c.marks()).toEqual(['Done: 2']);
  });

  it('draws an empty donut with 0 in its centre when there are no rows', () => {
    const c = statusChart([], { kind: 'donut' });
    expect(c.element.querySelector('.db-chart-empty-ring')).not.toBeNull();
    expect(c.texts('.db-chart-centre')).toEqual(['0']);
    expect(c.texts('.db-chart-caption')).toEqual(['pages']);
    expect(c.element.textContent).toContain('No pages to chart yet.');
    // A one-series donut lists its slices in the legend.
    expect(c.texts('.db-chart-legend li')).toEqual(['Not started', 'In progress', 'Done']);
  });

  it('draws a dot per category on a line and a bar per category lying down', () => {
    const line = statusChart(['Done', 'In progress'], { kind: 'line' });
    expect(line.marks()).toEqual(['Not started: 0', 'In progress: 1', 'Done: 1']);
    drawn?.unmount();
    const lying = statusChart(['Done'], { kind: 'horizontal_bar' });
    expect(lying.element.querySelector('svg')!.getAttribute('height')).toBe(String(3 * 28 + 36));
  });
});
