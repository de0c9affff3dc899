import type { ChartFn, ChartKind, ChartSettings, ChartSort } from '../layouts';
import type { PropertyRecord } from '../values';

/** The chart types in menu order with their labels. */
export const CHART_KINDS: readonly (readonly [ChartKind, string])[] = [
  ['bar', 'Vertical bar'],
  ['horizontal_bar', 'Horizontal bar'],
  ['line', 'Line'],
  ['donut', 'Donut'],
];

/** The category orders with their labels. */
export const CHART_SORTS: readonly (readonly [ChartSort, string])[] = [
  ['manual', 'Property order'],
  ['x_asc', 'Name A→Z'],
  ['x_desc', 'Name Z→A'],
  ['y_desc', 'Largest first'],
  ['y_asc', 'Smallest first'],
];

const CALCULATIONS: readonly (readonly [Exclude<ChartFn, 'count'>, string])[] = [
  ['sum', 'Sum'],
  ['average', 'Average'],
  ['median', 'Median'],
  ['min', 'Min'],
  ['max', 'Max'],
];

/** The properties a chart can place along its axis or split by: all but files and buttons. */
export function chartGroupable(properties: readonly PropertyRecord[]): PropertyRecord[] {
  return properties.filter((p) => p.type !== 'files' && p.type !== 'button');
}

/** One entry of the "Value" menu: its key in the select, its label and the `y` it stores. */
export interface ValueChoice {
  readonly key: string;
  readonly label: string;
  readonly y: ChartSettings['y'];
}

/** The "Value" menu: counting, then the five calculations of every number, formula and rollup property. */
export function valueChoices(properties: readonly PropertyRecord[]): ValueChoice[] {
  const choices: ValueChoice[] = [{ key: 'count', label: 'Count of pages', y: { fn: 'count' } }];
  for (const p of properties) {
    if (p.type !== 'number' && p.type !== 'formula' && p.type !== 'rollup') continue;
    for (const [fn, name] of CALCULATIONS) choices.push({ key: `${fn}:${p.id}`, label: `${name} of ${p.name || 'Untitled'}`, y: { fn, propertyId: p.id } });
  }
  return choices;
}

/** The key of the "Value" entry that a chart's `y` is. */
export function valueKey(y: ChartSettings['y']): string {
  return y.fn === 'count' || !y.propertyId ? 'count' : `${y.fn}:${y.propertyId}`;
}
