import { useState, type ReactNode } from 'react';
import type { AxisChartLayout, DonutLayout } from '../../layouts';

/** A tooltip shown over the chart while a bar, dot or slice is pointed at or focused. */
interface Tip {
  readonly text: string;
  readonly x: number;
  readonly y: number;
}

const fill = (color: string) => `var(--c-${color})`;

/** Makes a drawn mark show its tooltip on hover and focus, and name itself to screen readers. */
function useTips() {
  const [tip, setTip] = useState<Tip | null>(null);
  const mark = (title: string, x: number, y: number) => ({
    tabIndex: 0,
    'aria-label': title,
    onMouseEnter: () => setTip({ text: title, x, y }),
    onMouseLeave: () => setTip(null),
    onFocus: () => setTip({ text: title, x, y }),
    onBlur: () => setTip(null),
  });
  const layer = (width: number, children: ReactNode) => (
    <div className="db-chart-plot" style={{ width }}>
      {children}
      {tip && (
        <div className="db-chart-tip" role="tooltip" style={{ left: tip.x, top: tip.y }}>
          {tip.text}
        </div>
      )}
    </div>
  );
  return { mark, layer };
}

/** A bar or line chart drawn from its computed geometry. */
export function AxisChartSvg({ layout, horizontal, label }: { layout: AxisChartLayout; horizontal: boolean; label: string }) {
  const { mark, layer } = useTips();
  const { width, height, ticks, labels, bars, lines, valueLabels } = layout;
  const plotTop = 12;
  const plotBottom = horizontal ? height - 28 : height - 48;
  const plotLeft = horizontal ? 128 : 44;
  const plotRight = horizontal ? width - 24 : width - 12;
  return layer(
    width,
    <svg className="db-chart-svg" width={width} height={height} viewBox={`0 0 ${width} ${height}`} role="img" aria-label={label}>
      <g className="db-chart-grid">
        {ticks.map((tick) =>
          horizontal ? (
            <g key={tick.value}>
              <line x1={tick.at} x2={tick.at} y1={8} y2={plotBottom} />
              <text x={tick.at} y={plotBottom + 16} textAnchor="middle">
                {tick.label}
              </text>
            </g>
          ) : (
            <g key={tick.value}>
              <line x1={plotLeft} x2={plotRight} y1={tick.at} y2={tick.at} />
              <text x={plotLeft - 6} y={tick.at + 4} textAnchor="end">
                {tick.label}
              </text>
            </g>
          ),
        )}
      </g>
      <g className="db-chart-labels">
        {labels.map((l, i) => (
          <g key={i}>
            <title>{l.full}</title>
            <text x={l.x} y={l.y + (horizontal ? 4 : 0)} textAnchor={horizontal ? 'end' : 'middle'}>
              {l.text}
            </text>
          </g>
        ))}
      </g>
      <g className="db-chart-bars">
        {bars
          .filter((b) => b.height > 0 && b.width > 0)
          .map((b, i) => (
            <rect key={i} x={b.x} y={b.y} width={b.width} height={b.height} rx={3} fill={fill(b.color)} {...mark(b.title, b.x + b.width / 2, b.y)}>
              <title>{b.title}</title>
            </rect>
          ))}
      </g>
      {lines.map((line, li) => (
        <g key={li} className="db-chart-line">
          <polyline points={line.points.map((p) => `${p.x},${p.y}`).join(' ')} fill="none" stroke={fill(line.color)} strokeWidth={2} />
          {line.points.map((p, pi) => (
            <circle key={pi} cx={p.x} cy={p.y} r={3.5} fill={fill(line.color)} {...mark(p.title, p.x, p.y)}>
              <title>{p.title}</title>
            </circle>
          ))}
        </g>
      ))}
      <g className="db-chart-values">
        {valueLabels.map((v, i) => (
          <text key={i} x={v.x} y={v.y + (horizontal ? 4 : 0)} textAnchor={horizontal ? 'start' : 'middle'}>
            {v.text}
          </text>
        ))}
      </g>
      <line className="db-chart-axis" x1={plotLeft} x2={horizontal ? plotLeft : plotRight} y1={horizontal ? plotTop - 4 : plotBottom} y2={plotBottom} />
    </svg>,
  );
}

/** A donut drawn from its computed slices, with the sum in its centre. */
export function DonutSvg({ layout, label }: { layout: DonutLayout; label: string }) {
  const { mark, layer } = useTips();
  const { width, height, slices, ring, empty, centre, caption } = layout;
  const cx = width / 2;
  return layer(
    width,
    <svg className="db-chart-svg" width={width} height={height} viewBox={`0 0 ${width} ${height}`} role="img" aria-label={label}>
      {empty && <path className="db-chart-empty-ring" d={ring} />}
      {slices.map((s, i) => (
        <path key={i} d={s.path} fill={fill(s.color)} className="db-chart-slice" {...mark(s.title, s.label?.x ?? cx, s.label?.y ?? 40)}>
          <title>{s.title}</title>
        </path>
      ))}
      <g className="db-chart-values">
        {slices.map((s, i) =>
          s.label && s.label.text !== '0' ? (
            <text key={i} x={s.label.x} y={s.label.y + 4} textAnchor="middle">
              {s.label.text}
            </text>
          ) : null,
        )}
      </g>
      <text className="db-chart-centre" x={cx} y={130} textAnchor="middle">
        {centre}
      </text>
      <text className="db-chart-caption" x={cx} y={150} textAnchor="middle">
        {caption}
      </text>
    </svg>,
  );
}
