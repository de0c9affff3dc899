import { useState } from 'react';
import { useDatabaseServices } from '../../frame';
import { DAY_CHOICES, RANGE_CHOICES, type FilterKind } from '../../query';
import type { FilterRule } from '../../schema';
import { startOfDay, toStoredDate, type PropertyRecord } from '../../values';

const NO_VALUE = new Set(['is_empty', 'is_not_empty']);
const RELATED_ROWS = 200;

/** The value editor of a rule, by its property's filter kind and its operator; nothing for rules that take no value. */
export function RuleValue({
  property,
  kind,
  rule,
  onChange,
}: {
  property: PropertyRecord;
  kind: FilterKind;
  rule: FilterRule;
  /** Stores a new value; undefined leaves the rule without one. */
  onChange: (value: unknown) => void;
}) {
  const label = `Value for ${property.name || 'Untitled'}`;
  if (NO_VALUE.has(rule.operator)) return null;
  switch (kind) {
    case 'checkbox':
    case 'files':
    case 'none':
      return null;
    case 'number':
      return <NumberValue label={label} value={rule.value} onChange={onChange} />;
    case 'status':
      if (rule.operator === 'status_group_is') {
        return (
          <select className="db-filter-value" aria-label={label} value={typeof rule.value === 'string' ? rule.value : ''} onChange={(e) => onChange(e.target.value || undefined)}>
            <option value="" disabled>
              Choose a group…
            </option>
            {(property.statusGroups ?? []).map((g) => (
              <option key={g.id} value={g.id}>
                {g.name}
              </option>
            ))}
          </select>
        );
      }
      return <OptionChecks property={property} label={label} value={rule.value} onChange={onChange} />;
    case 'select':
      return <OptionChecks property={property} label={label} value={rule.value} onChange={onChange} />;
    case 'multi':
      if (property.type === 'multi_select') return <OptionChecks property={property} label={label} value={rule.value} onChange={onChange} />;
      return <ListChoice property={property} label={label} value={rule.value} onChange={onChange} />;
    case 'date':
      return <DateValue label={label} operator={rule.operator} value={rule.value} onChange={onChange} />;
    case 'text':
      return <TextValue label={label} value={rule.value} onChange={onChange} />;
    default: {
      const never: never = kind;
      return never;
    }
  }
}

type ValueProps = { label: string; value: unknown; onChange: (value: unknown) => void };

const textOf = (value: unknown): string => (typeof value === 'string' || typeof value === 'number' ? String(value) : '');

function TextValue({ label, value, onChange }: ValueProps) {
  return (
    <input
      className="db-filter-value"
      type="text"
      aria-label={label}
      placeholder="Value"
      value={textOf(value)}
      onChange={(e) => onChange(e.target.value === '' ? undefined : e.target.value)}
    />
  );
}

const parseNumber = (text: string): number | undefined => {
  const n = text.trim() === '' ? NaN : Number(text);
  return Number.isFinite(n) ? n : undefined;
};

function NumberValue({ label, value, onChange }: ValueProps) {
  const [text, setText] = useDraft(textOf(value), (t) => parseNumber(t) === (typeof value === 'number' ? value : parseNumber(textOf(value))));
  return (
    <input
      className="db-filter-value"
      type="number"
      aria-label={label}
      value={text}
      onChange={(e) => {
        setText(e.target.value);
        onChange(parseNumber(e.target.value));
      }}
    />
  );
}

/**
 * Text being typed, kept while it still means the stored value (so "1." or "-" can be typed on
 * the way to a number), and replaced when the stored value changes from elsewhere.
 */
function useDraft(stored: string, means: (text: string) => boolean): [string, (text: string) => void] {
  const [draft, setDraft] = useState(stored);
  return [means(draft) ? draft : stored, setDraft];
}

const idsOf = (value: unknown): string[] => (Array.isArray(value) ? value.filter((v): v is string => typeof v === 'string') : []);

function OptionChecks({ property, label, value, onChange }: ValueProps & { property: PropertyRecord }) {
  const options = property.options ?? [];
  const ids = idsOf(value);
  if (options.length === 0) return <span className="db-filter-value muted">No options yet</span>;
  return (
    <div className="db-filter-value db-filter-options" role="group" aria-label={label}>
      {options.map((o) => (
        <label key={o.id} className="db-filter-option" style={{ background: `var(--bg-${o.color}, var(--hover))` }}>
          <input
            type="checkbox"
            checked={ids.includes(o.id)}
            onChange={(e) => {
              const next = e.target.checked ? [...ids, o.id] : ids.filter((id) => id !== o.id);
              onChange(next.length > 0 ? next : undefined);
            }}
          />
          {o.name || 'Untitled'}
        </label>
      ))}
    </div>
  );
}

function ListChoice({ property, label, value, onChange }: ValueProps & { property: PropertyRecord }) {
  const { dbs } = useDatabaseServices();
  const entries: (readonly [string, string])[] =
    property.type === 'relation'
      ? dbs
          .rows(property.relation?.databaseId ?? '')
          .slice(0, RELATED_ROWS)
          .map((r) => [r.id, r.title || 'Untitled'] as const)
      : [['me', 'Me (whoever is viewing)']];
  return (
    <select className="db-filter-value" aria-label={label} value={idsOf(value)[0] ?? ''} onChange={(e) => onChange(e.target.value ? [e.target.value] : undefined)}>
      <option value="" disabled>
        Choose…
      </option>
      {entries.map(([id, name]) => (
        <option key={id} value={id}>
          {name}
        </option>
      ))}
    </select>
  );
}

const EXACT = 'exact';

function DateValue({ label, operator, value, onChange }: ValueProps & { operator: string }) {
  const { dbs } = useDatabaseServices();
  if (operator === 'is_within') {
    return (
      <select className="db-filter-value" aria-label={label} value={typeof value === 'string' ? value : ''} onChange={(e) => onChange(e.target.value || undefined)}>
        <option value="" disabled>
          Choose a range…
        </option>
        {RANGE_CHOICES.map(([id, name]) => (
          <option key={id} value={id}>
            {name}
          </option>
        ))}
      </select>
    );
  }
  const day = typeof value === 'object' && value !== null ? (value as { relative?: unknown; date?: unknown }) : {};
  const exact = typeof day.date === 'string' ? day.date : undefined;
  const choice = exact !== undefined ? EXACT : typeof day.relative === 'string' ? day.relative : '';
  return (
    <span className="db-filter-value db-filter-date">
      <select
        aria-label={label}
        value={choice}
        onChange={(e) => {
          const id = e.target.value;
          onChange(id === EXACT ? { date: toStoredDate(startOfDay(dbs.now())) } : id ? { relative: id } : undefined);
        }}
      >
        <option value="" disabled>
          Choose…
        </option>
        {DAY_CHOICES.map(([id, name]) => (
          <option key={id} value={id}>
            {name}
          </option>
        ))}
        <option value={EXACT}>Exact date</option>
      </select>
      {exact !== undefined && (
        <input type="date" aria-label="Exact date" value={exact} onChange={(e) => e.target.value && onChange({ date: e.target.value })} />
      )}
    </span>
  );
}
