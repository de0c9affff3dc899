import { formatNumber } from '../values';
import { axisTicks, categoryTotals, chartColor, type ChartData, type ChartSettings } from './chartData';

/** A tick of the value axis and where it sits along the axis, in pixels. */
export interface ChartTick {
  readonly value: number;
  readonly at: number;
  readonly label: string;
}

/** A drawn bar segment: one series' share of one category. */
export interface ChartBar {
  readonly x: number;
  readonly y: number;
  readonly width: number;
  readonly height: number;
  readonly color: string;
  readonly title: string;
}

/** A category label along the category axis, possibly cut, with its full text kept. */
export interface ChartLabel {
  readonly x: number;
  readonly y: number;
  readonly text: string;
  readonly full: string;
}

/** A written value (a total or a point's value) and where it goes. */
export interface ChartValueLabel {
  readonly x: number;
  readonly y: number;
  readonly text: string;
}

/** A line through one series' values, with its points. */
export interface ChartLine {
  readonly color: string;
  readonly points: readonly { readonly x: number; readonly y: number; readonly title: string; readonly value: number }[];
}

/** Everything a bar or line chart draws, in pixels of its own box. */
export interface AxisChartLayout {
  readonly width: number;
  readonly height: number;
  readonly ticks: readonly ChartTick[];
  readonly labels: readonly ChartLabel[];
  readonly bars: readonly ChartBar[];
  readonly lines: readonly ChartLine[];
  readonly valueLabels: readonly ChartValueLabel[];
}

/** One donut slice (or the whole ring) as an SVG path. */
export interface DonutSlice {
  readonly path: string;
  readonly color: string;
  readonly title: string;
  readonly label?: ChartValueLabel;
}

/** A donut: its box, slices, and the sum written in its centre; `empty` when nothing is positive. */
export interface DonutLayout {
  readonly width: number;
  readonly height: number;
  readonly slices: readonly DonutSlice[];
  readonly ring: string;
  readonly empty: boolean;
  readonly centre: string;
  readonly caption: string;
}

/** The chart's width for a measured container width (none measured yet: 640 px). */
export function chartWidth(measured: number | null | undefined): number {
  return Math.max(280, measured ?? 640);
}

/** A value as the chart writes it. */
export function chartNumber(v: number): string {
  return formatNumber(v, { format: 'number_commas', decimals: null });
}

/** A category label cut to a number of characters, with "…" when it was longer than the limit. */
export function cutLabel(text: string, limit: number, keep: number): string {
  const chars = [...text];
  return chars.length > limit ? `${chars.slice(0, keep).join('')}…` : text;
}

function tooltip(data: ChartData, category: number, series: number, value: number): string {
  const label = data.categories[category]?.label ?? '';
  const of = data.series.length > 1 ? ` · ${data.series[series]?.label ?? ''}` : '';
  return `${label}${of}: ${chartNumber(value)}`;
}

// With one series bars take their category's colour; with several, their series'.
function segmentColor(settings: Pick<ChartSettings, 'color'>, data: ChartData, category: number, series: number): string {
  if (data.series.length > 1) return chartColor(settings, data.series[series]?.color, series);
  return chartColor(settings, data.categories[category]?.color, category);
}

// Bars and dots never leave the plot: a negative value sits on the zero line, and no height is below zero.
const clamp = (v: number, top: number) => Math.min(Math.max(v, 0), top);

const VERTICAL = { height: 300, left: 44, right: 12, top: 12, bottom: 48 } as const;

/** The geometry of a vertical bar or line chart of a given width. */
export function verticalLayout(data: ChartData, settings: ChartSettings, width: number): AxisChartLayout {
  const { height, left, right, top, bottom } = VERTICAL;
  const plotWidth = Math.max(0, width - left - right);
  const plotHeight = height - top - bottom;
  const counting = settings.y.fn === 'count';
  const values = axisTicks(data.max, counting);
  const topTick = values.at(-1)!;
  const yOf = (v: number) => top + plotHeight - (clamp(v, topTick) / topTick) * plotHeight;
  const ticks = values.map((value) => ({ value, at: yOf(value), label: chartNumber(value) }));
  const slot = plotWidth / Math.max(1, data.categories.length);
  const centre = (i: number) => left + slot * (i + 0.5);
  const perSlot = Math.floor(slot / 7);
  const labels = data.categories.map((c, i) => ({
    x: centre(i),
    y: top + plotHeight + 18,
    text: cutLabel(c.label, Math.max(4, perSlot), Math.max(3, perSlot - 1)),
    full: c.label,
  }));
  const bars: ChartBar[] = [];
  const lines: ChartLine[] = [];
  const valueLabels: ChartValueLabel[] = [];
  if (settings.kind === 'line') {
    data.series.forEach((s, si) => {
      const points = s.values.map((value, ci) => ({ x: centre(ci), y: yOf(value), title: tooltip(data, ci, si, value), value }));
      lines.push({ color: chartColor(settings, s.color, si), points });
      if (settings.showLabels) for (const p of points) valueLabels.push({ x: p.x, y: p.y - 8, text: chartNumber(p.value) });
    });
  } else {
    const barWidth = Math.min(56, slot * 0.6);
    const totals = categoryTotals(data);
    data.categories.forEach((_, ci) => {
      let stacked = 0;
      data.series.forEach((s, si) => {
        const value = s.values[ci] ?? 0;
        const from = yOf(stacked);
        stacked = clamp(stacked + Math.max(0, value), topTick);
        const to = yOf(stacked);
        bars.push({ x: centre(ci) - barWidth / 2, y: to, width: barWidth, height: Math.max(0, from - to), color: segmentColor(settings, data, ci, si), title: tooltip(data, ci, si, value) });
      });
      if (settings.showLabels) valueLabels.push({ x: centre(ci), y: yOf(stacked) - 6, text: chartNumber(totals[ci]!) });
    });
  }
  return { width, height, ticks, labels, bars, lines, valueLabels };
}

const ROW = 28;
const LABEL_COLUMN = 120;

/** The geometry of a horizontal bar chart of a given width: one 28 px row per category. */
export function horizontalLayout(data: ChartData, settings: ChartSettings, width: number): AxisChartLayout {
  const height = data.categories.length * ROW + 36;
  const plotLeft = LABEL_COLUMN + 8;
  const plotWidth = Math.max(0, width - plotLeft - 24);
  const values = axisTicks(data.max, settings.y.fn === 'count');
  const topTick = values.at(-1)!;
  const xOf = (v: number) => plotLeft + (clamp(v, topTick) / topTick) * plotWidth;
  const ticks = values.map((value) => ({ value, at: xOf(value), label: chartNumber(value) }));
  const rowTop = (i: number) => 8 + i * ROW;
  const labels = data.categories.map((c, i) => ({ x: LABEL_COLUMN, y: rowTop(i) + ROW / 2, text: cutLabel(c.label, 16, 15), full: c.label }));
  const bars: ChartBar[] = [];
  const valueLabels: ChartValueLabel[] = [];
  const totals = categoryTotals(data);
  data.categories.forEach((_, ci) => {
    let stacked = 0;
    data.series.forEach((s, si) => {
      const value = s.values[ci] ?? 0;
      const from = xOf(stacked);
      stacked = clamp(stacked + Math.max(0, value), topTick);
      bars.push({ x: from, y: rowTop(ci) + 5, width: Math.max(0, xOf(stacked) - from), height: 18, color: segmentColor(settings, data, ci, si), title: tooltip(data, ci, si, value) });
    });
    if (settings.showLabels) valueLabels.push({ x: xOf(stacked) + 6, y: rowTop(ci) + ROW / 2, text: chartNumber(totals[ci]!) });
  });
  return { width, height, ticks, labels, bars, lines: [], valueLabels };
}

const OUTER = 110;
const INNER = 70;

function ringPath(cx: number, cy: number): string {
  const circle = (r: number, sweep: number) =>
    `M ${cx} ${cy - r} A ${r} ${r} 0 1 ${sweep} ${cx} ${cy + r} A ${r} ${r} 0 1 ${sweep} ${cx} ${cy - r} Z`;
  // The inner circle runs the other way, which leaves the hole under the non-zero fill rule.
  return `${circle(OUTER, 1)} ${circle(INNER, 0)}`;
}

const r3 = (n: number) => Math.round(n * 1000) / 1000;

function slicePath(cx: number, cy: number, from: number, to: number): string {
  const at = (a: number, r: number) => `${r3(cx + r * Math.sin(a))} ${r3(cy - r * Math.cos(a))}`;
  const large = to - from > Math.PI ? 1 : 0;
  return `M ${at(from, OUTER)} A ${OUTER} ${OUTER} 0 ${large} 1 ${at(to, OUTER)} L ${at(to, INNER)} A ${INNER} ${INNER} 0 ${large} 0 ${at(from, INNER)} Z`;
}

/**
 * The slices of a donut, clockwise from the top. Only positive totals get a slice, a category
 * holding everything is the full ring, and with nothing positive the ring is drawn empty.
 */
export function donutLayout(data: ChartData, settings: ChartSettings, width: number): DonutLayout {
  const boxWidth = Math.min(width, 520);
  const cx = boxWidth / 2;
  const cy = 130;
  const totals = categoryTotals(data);
  const sum = totals.reduce((a, t) => a + (t > 0 ? t : 0), 0);
  const ring = ringPath(cx, cy);
  const slices: DonutSlice[] = [];
  let angle = 0;
  if (sum > 0) {
    totals.forEach((t, ci) => {
      if (!(t > 0)) return;
      const sweep = (t / sum) * 2 * Math.PI;
      const middle = angle + sweep / 2;
      const radius = (OUTER + INNER) / 2;
      slices.push({
        path: t === sum ? ring : slicePath(cx, cy, angle, angle + sweep),
        color: chartColor(settings, data.categories[ci]?.color, ci),
        title: `${data.categories[ci]?.label ?? ''}: ${chartNumber(t)}`,
        ...(settings.showLabels ? { label: { x: r3(cx + radius * Math.sin(middle)), y: r3(cy - radius * Math.cos(middle)), text: chartNumber(t) } } : {}),
      });
      angle += sweep;
    });
  }
  const written = totals.reduce((a, t) => a + t, 0);
  return {
    width: boxWidth,
    height: 260,
    slices,
    ring,
    empty: sum <= 0,
    centre: chartNumber(written),
    caption: settings.y.fn === 'count' ? 'pages' : 'total',
  };
}

/** The chart's description for screen readers. */
export function chartDescription(data: ChartData, settings: ChartSettings): string {
  const kind = settings.kind === 'donut' ? 'Donut' : settings.kind === 'line' ? 'Line' : 'Bar';
  const totals = categoryTotals(data);
  const parts = data.categories.map((c, i) => `${c.label} ${chartNumber(totals[i]!)}`);
  return `${kind} chart of ${data.total} pages: ${parts.join(', ')}`;
}

/** The legend's entries: the series when there are several, a one-series donut's categories, else none. */
export function legendEntries(data: ChartData, settings: ChartSettings): { label: string; color: string }[] {
  if (!settings.showLegend) return [];
  if (data.series.length > 1) return data.series.map((s, i) => ({ label: s.label, color: chartColor(settings, s.color, i) }));
  if (settings.kind === 'donut') return data.categories.map((c, i) => ({ label: c.label, color: chartColor(settings, c.color, i) }));
  return [];
}
