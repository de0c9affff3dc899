// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { drawLayout, type DrawnLayout } from '../../../tests/helpers';
import type { LayoutProps } from '../../frame';
import { openStore } from '../../store/testing';
import { ChartSettings } from './ChartSettings';

let drawn: DrawnLayout | null = null;
afterEach(() => {
  drawn?.unmount();
  drawn = null;
});

const Settings = ({ database, view }: LayoutProps) => <ChartSettings database={database} view={view} />;

function choose(element: HTMLElement, label: string, value: string) {
  const select = element.querySelector<HTMLSelectElement>(`select[aria-label="${label}"]`)!;
  act(() => {
    select.value = value;
    select.dispatchEvent(new Event('change', { bubbles: true }));
  });
}

describe('chart settings', () => {
  it('offers counting and five calculations per number, merges each change, and hides what a kind does not use', () => {
    const { store } = openStore();
    const db = store.create({ parentId: null, inline: false, blankRows: 0 });
    const status = store.addProperty(db.id, { type: 'status', name: 'Status' });
    const points = store.addProperty(db.id, { type: 'number', name: 'Points' });
    store.addProperty(db.id, { type: 'files', name: 'Files' });
    const view = store.database(db.id)!.views[0]!;
    store.changeViewType(db.id, view.id, 'chart');
    store.updateView(db.id, view.id, { chart: { kind: 'bar', xProperty: status.id, y: { fn: 'count' }, showLegend: false } });
    drawn = drawLayout(Settings, store, db.id, view.id);
    const labels = (select: string) => [...drawn!.element.querySelectorAll(`select[aria-label="${select}"] option`)].map((o) => o.textContent);
    expect(labels('Value')).toEqual(['Count of pages', 'Sum of Points', 'Average of Points', 'Median of Points', 'Min of Points', 'Max of Points']);
    expect(labels('X axis')).not.toContain('Files');
    expect(labels('Split by')).not.toContain('Status');
    choose(drawn.element, 'Value', `median:${points.id}`);
    choose(drawn.element, 'Chart type', 'donut');
    expect(store.view(db.id, view.id)!.chart).toEqual({ kind: 'donut', xProperty: status.id, y: { fn: 'median', propertyId: points.id }, showLegend: false });
    expect(drawn.element.querySelector('select[aria-label="Slices"]')).not.toBeNull();
    expect(drawn.element.querySelector('select[aria-label="Split by"]')).toBeNull();
    expect(drawn.element.querySelector('input[aria-label="Cumulative"]')).toBeNull();
    choose(drawn.element, 'Chart type', 'line');
    expect(drawn.element.querySelector('input[aria-label="Cumulative"]')).not.toBeNull();
  });
});
