import { describe, expect, it } from 'vitest';
import { openStore } from '../store/testing';
import { axisTicks, chartData, chartSettings, type ChartData, type ChartSettings } from './chartData';
import { chartDescription, donutLayout, horizontalLayout, legendEntries, verticalLayout } from './chartGeometry';

/** A task database: status, a number, a select to split by; rows given as [title, status name, amount, kind]. */
function tasks(rows: readonly (readonly [string, string | null, number | null, string | null])[]) {
  const { store } = openStore();
  const db = store.create({ parentId: null, inline: false, blankRows: 0 });
  const status = store.addProperty(db.id, { type: 'status', name: 'Status' });
  const amount = store.addProperty(db.id, { type: 'number', name: 'Amount' });
  const kind = store.addProperty(db.id, { type: 'select', name: 'Kind' });
  const statusOptions = store.database(db.id)!.properties.find((p) => p.id === status.id)!.options!;
  const kinds = new Map<string, string>();
  for (const [title, s, n, k] of rows) {
    if (k && !kinds.has(k)) kinds.set(k, store.addOption(db.id, kind.id, k).id);
    const values: Record<string, unknown> = {};
    if (s) values[status.id] = statusOptions.find((o) => o.name === s)!.id;
    if (n !== null) values[amount.id] = n;
    if (k) values[kind.id] = kinds.get(k);
    store.addRow(db.id, { title, values });
  }
  const chart = (c: Record<string, unknown>): [ChartData, ChartSettings] => {
    const settings = chartSettings({ chart: c });
    return [chartData(store.database(db.id)!, settings, store.rows(db.id), store.computer()), settings];
  };
  return { chart, ids: { status: status.id, amount: amount.id, kind: kind.id } };
}

const labels = (d: ChartData) => d.categories.map((c) => c.label);

describe('chart data', () => {
  it('keeps empty option groups, drops an empty no-value group, and counts per category', () => {
    const t = tasks([['a', 'Done', 1, null], ['b', 'Done', 2, null]]);
    const [d] = t.chart({ xProperty: t.ids.status });
    expect(labels(d)).toEqual(['Not started', 'In progress', 'Done']);
    expect(d.series).toEqual([{ key: 'value', label: 'Count', values: [0, 0, 2] }]);
    expect(d).toMatchObject({ max: 2, total: 2 });
    const [withNone] = tasks([['a', null, 1, null]]).chart({ xProperty: t.ids.status });
    expect(labels(withNone)).toEqual(['All']);
  });

  it.each([
    ['sum', 6], ['average', 2], ['median', 2], ['min', 1], ['max', 3],
  ] as const)('%s of the value property gives %d', (fn, expected) => {
    const t = tasks([['a', 'Done', 1, null], ['b', 'Done', 3, null], ['c', 'Done', 2, null], ['d', 'Done', null, null]]);
    const [d] = t.chart({ y: { fn, propertyId: t.ids.amount } });
    expect(d.categories).toEqual([{ key: 'all', label: 'All' }]);
    expect(d.series[0]).toMatchObject({ label: 'Amount', values: [expected] });
  });

  it('gives 0 for a deleted value property and for a calculation with no numbers', () => {
    const t = tasks([['a', 'Done', null, null]]);
    expect(t.chart({ y: { fn: 'sum', propertyId: 'gone' } })[0].series[0]).toMatchObject({ label: 'Value', values: [0] });
    expect(t.chart({ y: { fn: 'average', propertyId: t.ids.amount } })[0].series[0]!.values).toEqual([0]);
  });

  it('stacks series by the split property and sorts by stacked totals', () => {
    const t = tasks([
      ['a', 'Not started', 5, 'Bug'], ['b', 'Done', 4, 'Bug'], ['c', 'Done', 4, 'Chore'], ['d', 'In progress', 6, 'Chore'],
    ]);
    const [d, s] = t.chart({ xProperty: t.ids.status, groupProperty: t.ids.kind, y: { fn: 'sum', propertyId: t.ids.amount }, sort: 'y_desc' });
    expect(labels(d)).toEqual(['Done', 'In progress', 'Not started']);
    expect(d.series.map((x) => [x.label, x.values])).toEqual([['Bug', [4, 0, 5]], ['Chore', [4, 6, 0]]]);
    expect(d.max).toBe(8);
    expect(verticalLayout(d, s, 640).bars[0]!.title).toBe('Done · Bug: 4');
    expect(legendEntries(d, s).map((e) => e.label)).toEqual(['Bug', 'Chore']);
    // Splitting by the X property itself is one series.
    expect(t.chart({ xProperty: t.ids.status, groupProperty: t.ids.status })[0].series).toHaveLength(1);
  });

  it.each([
    ['x_asc', ['item 2', 'Item 3', 'item 10']],
    ['x_desc', ['item 10', 'Item 3', 'item 2']],
    ['y_asc', ['item 2', 'Item 3', 'item 10']],
    ['manual', ['item 10', 'item 2', 'Item 3']],
  ] as const)('sort %s', (sort, expected) => {
    const t = tasks([['a', null, 10, 'item 10'], ['b', null, 2, 'item 2'], ['c', null, 3, 'Item 3']]);
    const [d] = t.chart({ xProperty: t.ids.kind, y: { fn: 'sum', propertyId: t.ids.amount }, sort });
    expect(labels(d)).toEqual(expected);
  });

  it('runs a cumulative line and scales it by the largest running value', () => {
    const t = tasks([['a', 'Not started', 1, null], ['b', 'In progress', 2, null], ['c', 'Done', 3, null]]);
    const [d] = t.chart({ kind: 'line', xProperty: t.ids.status, y: { fn: 'sum', propertyId: t.ids.amount }, cumulative: true });
    expect(d.series[0]!.values).toEqual([1, 3, 6]);
    expect(d.max).toBe(6);
  });

  it('reads missing and unknown settings as their defaults', () => {
    expect(chartSettings({})).toEqual({
      kind: 'bar', xProperty: null, y: { fn: 'count' }, groupProperty: null, sort: 'manual',
      cumulative: false, showLabels: false, showLegend: true, color: 'auto',
    });
    expect(chartSettings({ chart: { kind: 'pie', sort: 'biggest', y: { fn: 'sum' } } })).toMatchObject({ kind: 'bar', sort: 'y_desc', y: { fn: 'sum' } });
  });
});

describe('axis ticks', () => {
  it.each([
    [7, false, [0, 2, 4, 6, 8]],
    [23, false, [0, 5, 10, 15, 20, 25]],
    [0.37, false, [0, 0.1, 0.2, 0.3, 0.4]],
    [0.7, false, [0, 0.2, 0.4, 0.6, 0.8]],
    [3, true, [0, 1, 2, 3]],
    [12, true, [0, 3, 6, 9, 12]],
    [1, false, [0, 0.2, 0.4, 0.6, 0.8, 1]],
    [0, true, [0, 1]],
    [-4, false, [0, 1]],
  ] as const)('max %d (counting %s)', (max, counting, expected) => {
    expect(axisTicks(max, counting)).toEqual(expected);
  });
});

describe('chart geometry', () => {
  const settings = chartSettings({});
  const data = (values: number[], kind: ChartSettings['kind'] = 'bar'): [ChartData, ChartSettings] => [
    {
      categories: values.map((_, i) => ({ key: `k${i}`, label: `Category number ${i}` })),
      series: [{ key: 'value', label: 'Value', values }],
      max: Math.max(0, ...values),
      total: values.length,
    },
    { ...settings, kind, y: { fn: 'sum', propertyId: 'p' }, showLabels: true },
  ];

  it('never draws a negative bar, in either direction, and keeps points on the plot', () => {
    for (const values of [[-5, 3], [0, 0], [-1, -2]]) {
      const [d, s] = data(values);
      for (const layout of [verticalLayout(d, s, 640), horizontalLayout(d, s, 640)]) {
        for (const bar of layout.bars) {
          expect(bar.height).toBeGreaterThanOrEqual(0);
          expect(bar.width).toBeGreaterThanOrEqual(0);
        }
      }
      const line = verticalLayout(d, { ...s, kind: 'line' }, 640).lines[0]!;
      for (const p of line.points) expect(p.y).toBeLessThanOrEqual(252);
    }
    const [d, s] = data([-5, 3]);
    const v = verticalLayout(d, s, 640);
    expect(v.bars[0]!.height).toBe(0);
    expect(v.bars[1]!.height).toBeCloseTo(240);
    expect(v.ticks.map((t) => t.value)).toEqual([0, 1, 2, 3]);
  });

  it('cuts labels to the slot and centres bars of at most 56 px', () => {
    const [d, s] = data([1, 2, 3, 4, 5, 6, 7, 8]);
    const v = verticalLayout(d, s, 640);
    expect(v.labels[0]!.text).toBe('Category …');
    expect(v.bars[0]).toMatchObject({ width: 43.8, x: 44 + 36.5 - 21.9 });
    expect(verticalLayout(...data([1]), 640).bars[0]!.width).toBe(56);
    expect(horizontalLayout(d, s, 640).labels[0]!.text).toBe('Category number…');
    expect(horizontalLayout(d, s, 640).height).toBe(8 * 28 + 36);
  });

  it('makes donut slices from positive totals only, a full ring for one, and an empty ring for none', () => {
    const [mixed, s] = data([-3, 1, 3, 0], 'donut');
    const donut = donutLayout(mixed, s, 640);
    expect(donut.slices.map((x) => x.title)).toEqual(['Category number 1: 1', 'Category number 2: 3']);
    for (const slice of donut.slices) expect(slice.path).not.toMatch(/NaN|Infinity/);
    expect(donut).toMatchObject({ width: 520, empty: false });
    expect(donutLayout(...data([0, 4, 0], 'donut'), 640).slices.map((x) => x.path)).toEqual([donut.ring]);
    for (const values of [[0, 0], [-2, 0], []]) {
      const empty = donutLayout(...data(values, 'donut'), 300);
      expect(empty).toMatchObject({ slices: [], empty: true, width: 300 });
      expect(empty.ring).not.toMatch(/NaN/);
    }
    expect(donutLayout(...data([], 'donut'), 640)).toMatchObject({ centre: '0', caption: 'total' });
  });

  it('describes the chart and lists a one-series donut legend by category', () => {
    const [d, s] = data([2, 5], 'donut');
    expect(chartDescription(d, s)).toBe('Donut chart of 2 pages: Category number 0 2, Category number 1 5');
    expect(legendEntries(d, s)).toEqual([{ label: 'Category number 0', color: 'blue' }, { label: 'Category number 1', color: 'green' }]);
    expect(legendEntries(d, { ...s, kind: 'bar' })).toEqual([]);
    expect(legendEntries(d, { ...s, showLegend: false })).toEqual([]);
  });
});
