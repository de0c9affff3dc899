import { useMemo, useRef } from 'react';
import '../../../assets/db-chart.css';
import { useWidth } from '../../card';
import type { LayoutProps } from '../../frame';
import { chartData, chartDescription, chartNumber, chartSettings, chartWidth, donutLayout, horizontalLayout, legendEntries, verticalLayout } from '../../layouts';
import { AxisChartSvg, DonutSvg } from './ChartSvg';

/** The chart layout: bars, a line or a donut of the view's rows, with a legend and a table of the same numbers for screen readers. */
export function ChartView({ database, view, result, computer }: LayoutProps) {
  const box = useRef<HTMLDivElement>(null);
  const width = chartWidth(useWidth(box));
  const settings = useMemo(() => chartSettings(view), [view]);
  const data = useMemo(() => chartData(database, settings, result.rows, computer), [database, settings, result.rows, computer]);
  const description = chartDescription(data, settings);
  const legend = legendEntries(data, settings);
  return (
    <div ref={box} className="db-chart">
      {settings.kind === 'donut' ? (
        <DonutSvg layout={donutLayout(data, settings, width)} label={description} />
      ) : settings.kind === 'horizontal_bar' ? (
        <AxisChartSvg layout={horizontalLayout(data, settings, width)} horizontal label={description} />
      ) : (
        <AxisChartSvg layout={verticalLayout(data, settings, width)} horizontal={false} label={description} />
      )}
      {legend.length > 0 && (
        <ul className="db-chart-legend">
          {legend.map((entry, i) => (
            <li key={i}>
              <span className="db-chart-swatch" style={{ background: `var(--c-${entry.color})` }} aria-hidden />
              {entry.label}
            </li>
          ))}
        </ul>
      )}
      {result.rows.length === 0 && <p className="db-layout-hint">No pages to chart yet.</p>}
      <table className="visually-hidden">
        <caption>{view.name} data</caption>
        <thead>
          <tr>
            <th scope="col">Category</th>
            {data.series.map((s) => (
              <th key={s.key} scope="col">
                {s.label}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {data.categories.map((c, ci) => (
            <tr key={c.key}>
              <th scope="row">{c.label}</th>
              {data.series.map((s) => (
                <td key={s.key}>{chartNumber(s.values[ci] ?? 0)}</td>
              ))}
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
