import { useLayoutEffect, useMemo, useRef, useState } from 'react';
import { ChevronLeft, ChevronRight } from 'lucide-react';
import type { DatabaseRecord } from '../../schema';
import { isDateRecord, storedHasTime, type DateRecord, type PropertyRecord, type RowRecord } from '../../values';
import { shiftMonth } from '../../layouts';
import { useDatabaseServices } from '../../frame';
import { firstOfMonth, monthDays, monthOf, pickDay, setDay, setTime, switchEnd, switchTime, valueHasTime, type DateEnd } from '../dateEditing';
import { DATE_FORMAT_CHOICES, REMINDER_CHOICES, TIME_FORMAT_CHOICES } from '../dateChoices';

/** Edits a date value: its fields, a month grid that picks days or a range, switches, formats, the reminder and Clear. */
export function DateEditor({ database, row, property }: { database: DatabaseRecord; row: RowRecord; property: PropertyRecord }) {
  const { dbs, locale, weekStart } = useDatabaseServices();
  const raw = row.values[property.id];
  const value: DateRecord | null = isDateRecord(raw) ? raw : null;
  const now = dbs.now();
  const [shown, setShown] = useState(() => monthOf(value, now));
  const [choosing, setChoosing] = useState<DateEnd>('start');
  const startField = useRef<HTMLInputElement>(null);
  const lang = locale();
  const formats = useMemo(
    () => ({
      month: new Intl.DateTimeFormat(lang, { month: 'long', year: 'numeric' }),
      weekday: new Intl.DateTimeFormat(lang, { weekday: 'narrow' }),
      day: new Intl.DateTimeFormat(lang, { dateStyle: 'long' }),
    }),
    [lang],
  );
  const days = monthDays(shown.year, shown.month, weekStart(), value, now);
  const hasTime = valueHasTime(value);
  const end = value && typeof value.end === 'string' && value.end !== '' ? value.end : null;

  useLayoutEffect(() => startField.current?.focus(), []);

  const write = (next: DateRecord | null) => dbs.setValue(row.id, property.id, next);
  const typeDay = (which: DateEnd, day: string) => {
    const next = setDay(value, which, day);
    if (next === value) return;
    write(next);
    setShown(monthOf({ start: day }, now));
  };
  const pick = (day: string) => {
    const picked = pickDay(value, day, choosing);
    write(picked.value);
    setChoosing(picked.next);
  };
  const setFormat = (patch: { format?: string; time?: string }) =>
    dbs.updateProperty(database.id, property.id, { date: { ...property.date, ...patch } });
  const setReminder = (reminder: string) => {
    if (!value) return;
    const next: DateRecord = { ...value, reminder };
    if (reminder === 'none') delete (next as { reminder?: string }).reminder;
    write(next);
  };

  return (
    <div className="db-editor-date">
      <div className="db-date-fields">
        <div className="db-date-line">
          <input
            ref={startField}
            className="db-field"
            type="date"
            aria-label="Start date"
            value={value ? value.start.slice(0, 10) : ''}
            onFocus={() => setChoosing('start')}
            onChange={(e) => typeDay('start', e.target.value)}
          />
          {hasTime && value && (
            <input className="db-field" type="time" aria-label="Start time" value={value.start.slice(11, 16)} onChange={(e) => write(setTime(value, 'start', e.target.value))} />
          )}
        </div>
        {end !== null && (
          <div className="db-date-line">
            <input className="db-field" type="date" aria-label="End date" value={end.slice(0, 10)} onFocus={() => setChoosing('end')} onChange={(e) => typeDay('end', e.target.value)} />
            {hasTime && (
              <input
                className="db-field"
                type="time"
                aria-label="End time"
                value={storedHasTime(end) ? end.slice(11, 16) : ''}
                onFocus={() => setChoosing('end')}
                onChange={(e) => write(setTime(value, 'end', e.target.value))}
              />
            )}
          </div>
        )}
      </div>
      <div className="db-month">
        <div className="db-month-head">
          <span className="db-month-title" aria-live="polite">
            {formats.month.format(firstOfMonth(shown.year, shown.month))}
          </span>
          <button type="button" className="db-text-button" onClick={() => setShown(monthOf(null, now))}>
            Today
          </button>
          <button type="button" className="db-list-action" aria-label="Previous month" onClick={() => setShown(shiftMonth(shown.year, shown.month, -1))}>
            <ChevronLeft size={16} aria-hidden />
          </button>
          <button type="button" className="db-list-action" aria-label="Next month" onClick={() => setShown(shiftMonth(shown.year, shown.month, 1))}>
            <ChevronRight size={16} aria-hidden />
          </button>
        </div>
        <div className="db-month-grid">
          {days.slice(0, 7).map((d) => (
            <span key={`w${d.at}`} className="db-weekday" aria-hidden>
              {formats.weekday.format(d.at)}
            </span>
          ))}
          {days.map((d) => (
            <button
              key={d.day}
              type="button"
              className={['db-day', d.outside && 'is-outside', d.today && 'is-today', d.between && 'is-between'].filter(Boolean).join(' ')}
              aria-pressed={d.selected}
              aria-label={formats.day.format(d.at)}
              aria-current={d.today ? 'date' : undefined}
              onClick={() => pick(d.day)}
            >
              {new Date(d.at).getDate()}
            </button>
          ))}
        </div>
      </div>
      <div className="db-editor-section">
        <label className={value ? 'db-switch' : 'db-switch is-disabled'}>
          End date
          <input type="checkbox" role="switch" checked={end !== null} disabled={!value} onChange={(e) => value && write(switchEnd(value, e.target.checked))} />
        </label>
        <label className={value ? 'db-switch' : 'db-switch is-disabled'}>
          Include time
          <input type="checkbox" role="switch" checked={hasTime} disabled={!value} onChange={(e) => value && write(switchTime(value, e.target.checked))} />
        </label>
      </div>
      <div className="db-editor-section">
        <label className="db-form-row">
          Date format
          <select value={property.date?.format ?? 'short'} onChange={(e) => setFormat({ format: e.target.value })}>
            {DATE_FORMAT_CHOICES.map(([id, label]) => (
              <option key={id} value={id}>
                {label}
              </option>
            ))}
          </select>
        </label>
        {hasTime && (
          <label className="db-form-row">
            Time format
            <select value={property.date?.time ?? '12h'} onChange={(e) => setFormat({ time: e.target.value })}>
              {TIME_FORMAT_CHOICES.map(([id, label]) => (
                <option key={id} value={id}>
                  {label}
                </option>
              ))}
            </select>
          </label>
        )}
        <label className="db-form-row">
          Remind
          <select value={value?.reminder ?? 'none'} disabled={!value} onChange={(e) => setReminder(e.target.value)}>
            {REMINDER_CHOICES.map(([id, label]) => (
              <option key={id} value={id}>
                {label}
              </option>
            ))}
          </select>
        </label>
      </div>
      <div className="db-editor-section">
        <button type="button" className="db-text-button" disabled={!value} onClick={() => write(null)}>
          Clear
        </button>
      </div>
    </div>
  );
}
