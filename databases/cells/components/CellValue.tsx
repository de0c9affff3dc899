import { Bell, Check, TriangleAlert } from 'lucide-react';
import { formulaTypeOf, type FormulaComputer } from '../../formulas';
import type { DatabaseRecord } from '../../schema';
import {
  asList,
  formatDateValue,
  formatNumber,
  isDateRecord,
  isDateValue,
  isList,
  normaliseLink,
  optionById,
  progressFraction,
  statusGroupOf,
  toStoredDate,
  valueText,
  type ComputedValue,
  type DateRecord,
  type DateValue,
  type PropertyRecord,
  type RowRecord,
} from '../../values';
import { openExternal } from '../../../core/desktop';
import { useDatabaseServices } from '../../frame';
import { isFileRecord, phoneHref, urlLabel } from '../cellText';
import { FileThumb, PageChip, PersonChip, Tag, stopCell } from './Chips';
import '../../../assets/db-cells.css';

/** Draws one property value of a row; nothing for an empty value. */
export function CellValue({ database, row, property, computer }: { database: DatabaseRecord; row: RowRecord; property: PropertyRecord; computer: FormulaComputer }) {
  const { dbs } = useDatabaseServices();
  const v = row.values[property.id];
  switch (property.type) {
    case 'title':
      return row.title ? <span className="db-text">{row.title}</span> : <span className="db-text muted">Untitled</span>;
    case 'text':
      return typeof v === 'string' && v !== '' ? <span className="db-text is-multiline">{v}</span> : null;
    case 'number':
      return typeof v === 'number' && Number.isFinite(v) ? <NumberValue value={v} property={property} /> : null;
    case 'select':
    case 'status':
    case 'multi_select':
      return <OptionTags property={property} ids={asList(v)} />;
    case 'date':
      return isDateRecord(v) ? <DateText record={v} property={property} now={computer.now} /> : null;
    case 'person':
    case 'created_by':
    case 'last_edited_by':
      return <GenericValue value={computer.value(row, property)} />;
    case 'files':
      return (
        <span className="db-files">
          {asList(v).filter(isFileRecord).map((file, i) => (
            <FileThumb key={`${i}:${file.src}`} file={file} size={24} />
          ))}
        </span>
      );
    case 'checkbox':
      return null;
    case 'url':
      return typeof v === 'string' && v !== '' ? <UrlValue text={v} /> : null;
    case 'email':
      return typeof v === 'string' && v !== '' ? <ExternalLink href={`mailto:${v}`}>{v}</ExternalLink> : null;
    case 'phone':
      return typeof v === 'string' && v !== '' ? <ExternalLink href={phoneHref(v)}>{v}</ExternalLink> : null;
    case 'relation':
      return <GenericValue value={computer.value(row, property)} />;
    case 'formula':
    case 'rollup':
      return <ComputedCell database={database} row={row} property={property} computer={computer} />;
    case 'created_time':
    case 'last_edited_time':
      return <DateText record={{ start: toStoredDate(property.type === 'created_time' ? row.createdAt : row.updatedAt, true) }} property={property} now={computer.now} />;
    case 'unique_id': {
      const id = computer.value(row, property);
      return id === null ? null : <span className="db-text">{valueText(id)}</span>;
    }
    case 'button':
      return (
        <button
          type="button"
          className="db-button"
          onClick={(e) => {
            stopCell(e);
            dbs.pressButton(row.id, property.id);
          }}
        >
          {property.button?.label || property.name}
        </button>
      );
    default: {
      const never: never = property.type;
      return never;
    }
  }
}

function NumberValue({ value, property }: { value: number; property: PropertyRecord }) {
  const text = formatNumber(value, property.number);
  const showAs = property.number?.showAs;
  if (showAs !== 'bar' && showAs !== 'ring') return <span className="db-number">{text}</span>;
  const fraction = progressFraction(value, property.number);
  const circumference = 2 * Math.PI * 7;
  return (
    <span className={`db-number is-${showAs}`}>
      <span className="db-number-text">{text}</span>
      {showAs === 'bar' ? (
        <span className="db-progress" aria-hidden>
          <span className="db-progress-fill" style={{ width: `${fraction * 100}%` }} />
        </span>
      ) : (
        <svg className="db-ring" width="18" height="18" viewBox="0 0 18 18" aria-hidden>
          <circle className="db-ring-track" cx="9" cy="9" r="7" />
          <circle
            className="db-ring-fill"
            cx="9"
            cy="9"
            r="7"
            strokeDasharray={`${fraction * circumference} ${circumference}`}
            transform="rotate(-90 9 9)"
          />
        </svg>
      )}
    </span>
  );
}

function OptionTags({ property, ids }: { property: PropertyRecord; ids: readonly unknown[] }) {
  const options = ids.flatMap((id) => {
    const option = optionById(property, id);
    return option ? [option] : [];
  });
  if (options.length === 0) return null;
  return (
    <span className="db-tags">
      {options.map((o) => (
        <Tag key={o.id} name={o.name} color={o.color}>
          {property.type === 'status' && <StatusDot group={statusGroupOf(property, o.id)?.id} />}
        </Tag>
      ))}
    </span>
  );
}

/** The dot of a status option, styled by its group. */
export function StatusDot({ group }: { group: string | undefined }) {
  return <span className={`db-status-dot status-${group ?? 'todo'}`} aria-hidden />;
}

function DateText({ record, property, now }: { record: DateRecord; property: PropertyRecord; now: number }) {
  const text = formatDateValue(record, property.date, now);
  if (!text) return null;
  const reminder = record.reminder !== undefined && record.reminder !== 'none';
  return (
    <span className="db-date">
      {text}
      {reminder && (
        <span className="db-reminder" role="img" aria-label="Has a reminder" title="Has a reminder">
          <Bell size={12} aria-hidden />
        </span>
      )}
    </span>
  );
}

function ExternalLink({ href, children }: { href: string; children: string }) {
  return (
    <a
      className="db-cell-link"
      href={href}
      target="_blank"
      rel="noopener noreferrer"
      onClick={(e) => {
        stopCell(e);
        e.preventDefault();
        openExternal(href);
      }}
    >
      {children}
    </a>
  );
}

function UrlValue({ text }: { text: string }) {
  const href = normaliseLink(text);
  return href ? <ExternalLink href={href}>{urlLabel(text)}</ExternalLink> : <span className="db-text">{text}</span>;
}

// Formula types are worked out from the whole property list, so once per list.
const dateFormulas = new WeakMap<readonly PropertyRecord[], Map<string, boolean>>();

function isDateFormula(database: DatabaseRecord, property: PropertyRecord): boolean {
  let known = dateFormulas.get(database.properties);
  if (!known) dateFormulas.set(database.properties, (known = new Map()));
  let date = known.get(property.id);
  if (date === undefined) known.set(property.id, (date = formulaTypeOf(database, property) === 'date'));
  return date;
}

function dateRecordOf(v: DateValue): DateRecord {
  return { start: toStoredDate(v.start, v.time), end: v.end === null ? null : toStoredDate(v.end, v.time) };
}

function ComputedCell({ database, row, property, computer }: { database: DatabaseRecord; row: RowRecord; property: PropertyRecord; computer: FormulaComputer }) {
  const value = computer.value(row, property);
  const error = computer.error(row, property);
  if (error) {
    return (
      <span className="db-error" title={error.message}>
        <TriangleAlert size={12} aria-hidden />
        <span className="visually-hidden">Error: </span>
        {error.message}
      </span>
    );
  }
  if (property.type === 'formula' && isDateValue(value) && isDateFormula(database, property)) {
    return <DateText record={dateRecordOf(value)} property={property} now={computer.now} />;
  }
  return <GenericValue value={value} />;
}

const isChip = (v: ComputedValue) => typeof v === 'object' && v !== null && !isList(v) && (v.kind === 'page' || v.kind === 'person');

/** A computed value as chips, a check mark box or text. */
export function GenericValue({ value }: { value: ComputedValue }) {
  if (value === null) return null;
  if (typeof value === 'boolean') {
    return (
      <span className={value ? 'db-bool is-checked' : 'db-bool'} role="img" aria-label={value ? 'Checked' : 'Unchecked'}>
        {value && <Check size={12} aria-hidden />}
      </span>
    );
  }
  if (isList(value)) {
    if (!value.some(isChip)) return <span className="db-text">{valueText(value)}</span>;
    return (
      <span className="db-value-chips">
        {value.map((item, i) => (
          <ValueItem key={i} value={item} />
        ))}
      </span>
    );
  }
  return <ValueItem value={value} />;
}

function ValueItem({ value }: { value: ComputedValue }) {
  if (typeof value === 'object' && value !== null && !isList(value)) {
    if (value.kind === 'page') return <PageChip id={value.id} title={value.title} />;
    if (value.kind === 'person') return <PersonChip name={value.name} />;
  }
  const text = valueText(value);
  return text ? <span className="db-text">{text}</span> : null;
}
