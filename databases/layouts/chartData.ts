import type { FormulaDatabase } from '../formulas';
import { aggregate, groupRows, type Group, type ValueComputer } from '../query';
import type { ViewRecord } from '../schema';
import { compareText, type PropertyRecord, type RowRecord } from '../values';

/** The kinds of chart a view draws. */
export type ChartKind = 'bar' | 'horizontal_bar' | 'line' | 'donut';

/** The calculations a chart value can be. */
export type ChartFn = 'count' | 'sum' | 'average' | 'median' | 'min' | 'max';

/** The orders a chart's categories can be put in. */
export type ChartSort = 'manual' | 'x_asc' | 'x_desc' | 'y_asc' | 'y_desc';

/** A view's chart settings with every field read and defaulted. */
export interface ChartSettings {
  readonly kind: ChartKind;
  readonly xProperty: string | null;
  readonly y: { readonly fn: ChartFn; readonly propertyId?: string };
  readonly groupProperty: string | null;
  readonly sort: ChartSort;
  readonly cumulative: boolean;
  readonly showLabels: boolean;
  readonly showLegend: boolean;
  readonly color: string;
}

/** A category or series as drawn: its group key, label and own colour (if any). */
export interface ChartItem {
  readonly key: string;
  readonly label: string;
  readonly color?: string;
}

/** One series: a value per category, in category order. */
export interface ChartSeries extends ChartItem {
  readonly values: readonly number[];
}

/** What a chart draws: its categories, stacked series, the top value and the number of rows. */
export interface ChartData {
  readonly categories: readonly ChartItem[];
  readonly series: readonly ChartSeries[];
  readonly max: number;
  readonly total: number;
}

const KINDS: readonly ChartKind[] = ['bar', 'horizontal_bar', 'line', 'donut'];
const FNS: readonly ChartFn[] = ['count', 'sum', 'average', 'median', 'min', 'max'];
const SORTS: readonly ChartSort[] = ['manual', 'x_asc', 'x_desc', 'y_asc', 'y_desc'];

/** Colours given in turn to categories and series without a colour of their own. */
export const CHART_PALETTE = ['blue', 'green', 'orange', 'purple', 'pink', 'red', 'yellow', 'brown', 'gray'] as const;

function oneOf<T extends string>(list: readonly T[], v: unknown, fallback: T): T {
  return list.includes(v as T) ? (v as T) : fallback;
}

const idOrNull = (v: unknown): string | null => (typeof v === 'string' && v !== '' ? v : null);

/** A view's chart settings; a view without any counts all rows as one vertical bar. */
export function chartSettings(view: Pick<ViewRecord, 'chart'>): ChartSettings {
  const c = view.chart ?? {};
  const y = typeof c.y === 'object' && c.y !== null ? (c.y as Record<string, unknown>) : {};
  const fn = oneOf(FNS, y.fn, 'count');
  const propertyId = idOrNull(y.propertyId);
  return {
    kind: oneOf(KINDS, c.kind, 'bar'),
    xProperty: idOrNull(c.xProperty),
    y: fn === 'count' || propertyId === null ? { fn: fn === 'count' ? 'count' : fn } : { fn, propertyId },
    groupProperty: idOrNull(c.groupProperty),
    // Any other stored sort means largest first.
    sort: c.sort === undefined ? 'manual' : oneOf(SORTS, c.sort, 'y_desc'),
    cumulative: c.cumulative === true,
    showLabels: c.showLabels === true,
    showLegend: c.showLegend !== false,
    color: typeof c.color === 'string' && c.color !== '' ? c.color : 'auto',
  };
}

function grouped(database: FormulaDatabase, rows: readonly RowRecord[], propertyId: string, computer: ValueComputer): Group[] {
  return groupRows(database, rows, { propertyId, hidden: [], order: [], granularity: 'month' }, computer);
}

/** The value of a set of rows: their count, or the calculation over the value property (0 when it is gone or not a number). */
export function chartValue(settings: ChartSettings, property: PropertyRecord | undefined, rows: readonly RowRecord[], computer: ValueComputer): number {
  if (settings.y.fn === 'count') return rows.length;
  if (!property) return 0;
  const v = aggregate(settings.y.fn, rows.map((row) => computer.value(row, property))).value;
  return typeof v === 'number' && Number.isFinite(v) ? v : 0;
}

function seriesLabel(settings: ChartSettings, property: PropertyRecord | undefined): string {
  if (settings.y.fn === 'count') return 'Count';
  return property?.name ?? 'Value';
}

function running(values: readonly number[]): number[] {
  let sum = 0;
  return values.map((v) => (sum += v));
}

/** The categories, series and scale of a chart over the filtered rows of its view. */
export function chartData(database: FormulaDatabase, settings: ChartSettings, rows: readonly RowRecord[], computer: ValueComputer): ChartData {
  const find = (id: string | null | undefined) => (id ? database.properties.find((p) => p.id === id) : undefined);
  const x = find(settings.xProperty);
  const yProperty = find(settings.y.propertyId);
  const value = (list: readonly RowRecord[]) => chartValue(settings, yProperty, list, computer);
  const groups: readonly Pick<Group, 'key' | 'label' | 'color' | 'rows'>[] = x
    ? grouped(database, rows, x.id, computer)
    : [{ key: 'all', label: 'All', rows }];
  const split = find(settings.groupProperty);
  let series: ChartSeries[];
  if (split && split.id !== x?.id) {
    const splits = grouped(database, rows, split.id, computer).filter((g) => g.rows.length > 0);
    // One pass per category: a row of several series groups (a multi-select) counts in each.
    const memberOf = new Map<string, number[]>();
    splits.forEach((g, si) => {
      for (const r of g.rows) {
        const list = memberOf.get(r.id);
        if (list) list.push(si);
        else memberOf.set(r.id, [si]);
      }
    });
    const cells = groups.map((c) => {
      const buckets: RowRecord[][] = splits.map(() => []);
      for (const r of c.rows) for (const si of memberOf.get(r.id) ?? []) buckets[si]!.push(r);
      return buckets.map(value);
    });
    series = splits.map((g, si) => ({ ...item(g), values: cells.map((c) => c[si]!) }));
  } else {
    series = [{ key: 'value', label: seriesLabel(settings, yProperty), values: groups.map((c) => value(c.rows)) }];
  }
  let order = groups.map((_, i) => i);
  const totals = order.map((i) => series.reduce((sum, s) => sum + (s.values[i] ?? 0), 0));
  const sort = settings.sort;
  if (sort !== 'manual') {
    const label = (i: number) => groups[i]!.label;
    const total = (i: number) => totals[i]!;
    const compare: (a: number, b: number) => number =
      sort === 'x_asc'
        ? (a, b) => compareText(label(a), label(b))
        : sort === 'x_desc'
          ? (a, b) => compareText(label(b), label(a))
          : sort === 'y_asc'
            ? (a, b) => total(a) - total(b)
            : (a, b) => total(b) - total(a);
    order = [...order].sort(compare);
    series = series.map((s) => ({ ...s, values: order.map((i) => s.values[i]!) }));
  }
  if (settings.cumulative) series = series.map((s) => ({ ...s, values: running(s.values) }));
  const categories = order.map((i) => item(groups[i]!));
  return { categories, series, max: chartMax(settings, categories.length, series), total: rows.length };
}

function item(g: Pick<Group, 'key' | 'label' | 'color'>): ChartItem {
  return g.color === undefined ? { key: g.key, label: g.label } : { key: g.key, label: g.label, color: g.color };
}

// Bars stack, so their scale is the largest category total; lines and running sums draw each value alone.
function chartMax(settings: ChartSettings, count: number, series: readonly ChartSeries[]): number {
  let max = 0;
  if (settings.cumulative || settings.kind === 'line') {
    for (const s of series) for (const v of s.values) max = Math.max(max, v);
    return max;
  }
  for (let i = 0; i < count; i++) max = Math.max(max, series.reduce((sum, s) => sum + (s.values[i] ?? 0), 0));
  return max;
}

/** The sum of every series' value in each category. */
export function categoryTotals(data: ChartData): number[] {
  return data.categories.map((_, i) => data.series.reduce((sum, s) => sum + (s.values[i] ?? 0), 0));
}

const round9 = (n: number): number => Math.round(n * 1e9) / 1e9;

/** The value axis ticks from 0 to just above max, about five of them; whole steps when counting rows. */
export function axisTicks(max: number, counting: boolean): number[] {
  if (!(max > 0) || !Number.isFinite(max)) return [0, 1];
  const raw = max / 5;
  const m = 10 ** Math.floor(Math.log10(raw));
  let step = [1, 2, 2.5, 5, 10].map((f) => f * m).find((s) => s >= raw) ?? 10 * m;
  if (counting) step = Math.max(1, Math.ceil(step));
  // Rounded first: 0.7 / 0.1 is 6.999…, which must not become an eighth step.
  const top = Math.ceil(round9(max / step)) * step;
  const ticks: number[] = [];
  for (let i = 0; i * step <= top + step / 2; i++) ticks.push(round9(i * step));
  return ticks;
}

/** The colour name a category or series is drawn in: the chart's colour, its own, or the palette's at its position. */
export function chartColor(settings: Pick<ChartSettings, 'color'>, own: string | undefined, index: number): string {
  if (settings.color !== 'auto') return settings.color;
  if (own && own !== 'default') return own;
  return CHART_PALETTE[index % CHART_PALETTE.length]!;
}
