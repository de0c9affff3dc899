import type { ReactNode } from 'react';
import { useDatabaseServices } from '../../frame';
import { chartSettings } from '../../layouts';
import type { DatabaseRecord, ViewRecord } from '../../schema';
import { CHART_KINDS, CHART_SORTS, chartGroupable, valueChoices, valueKey } from '../settingsChoices';

function Row({ label, children }: { label: string; children: ReactNode }) {
  return (
    <label className="db-setting-row">
      <span>{label}</span>
      {children}
    </label>
  );
}

/** The chart's settings in the view settings' Layout tab; each change is merged into the view's chart. */
export function ChartSettings({ database, view }: { database: DatabaseRecord; view: ViewRecord }) {
  const { dbs } = useDatabaseServices();
  const settings = chartSettings(view);
  const merge = (patch: Record<string, unknown>) => dbs.updateView(database.id, view.id, { chart: { ...view.chart, ...patch } });
  const groupable = chartGroupable(database.properties);
  const values = valueChoices(database.properties);
  const select = (label: string, value: string, onChange: (value: string) => void, options: readonly (readonly [string, string])[]) => (
    <Row label={label}>
      <select aria-label={label} value={value} onChange={(event) => onChange(event.target.value)}>
        {options.map(([key, text]) => (
          <option key={key} value={key}>
            {text}
          </option>
        ))}
      </select>
    </Row>
  );
  const toggle = (label: string, checked: boolean, key: string) => (
    <Row label={label}>
      <input type="checkbox" aria-label={label} checked={checked} onChange={(event) => merge({ [key]: event.target.checked })} />
    </Row>
  );
  const properties = (list: typeof groupable) => list.map((p) => [p.id, p.name || 'Untitled'] as const);
  const donut = settings.kind === 'donut';
  return (
    <>
      {select('Chart type', settings.kind, (kind) => merge({ kind }), CHART_KINDS)}
      {select(donut ? 'Slices' : 'X axis', settings.xProperty ?? '', (id) => merge({ xProperty: id || null }), [['', 'None (one total)'], ...properties(groupable)])}
      {select('Value', valueKey(settings.y), (key) => merge({ y: values.find((v) => v.key === key)?.y ?? { fn: 'count' } }), values.map((v) => [v.key, v.label] as const))}
      {!donut &&
        select('Split by', settings.groupProperty ?? '', (id) => merge({ groupProperty: id || null }), [['', 'None'], ...properties(groupable.filter((p) => p.id !== settings.xProperty))])}
      {select('Sort', settings.sort, (sort) => merge({ sort }), CHART_SORTS)}
      {settings.kind === 'line' && toggle('Cumulative', settings.cumulative, 'cumulative')}
      {toggle('Show data labels', settings.showLabels, 'showLabels')}
      {toggle('Show legend', settings.showLegend, 'showLegend')}
    </>
  );
}
