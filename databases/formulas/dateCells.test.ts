import { describe, expect, it } from 'vitest';
import { runInTimeZone } from '../../tests/timeZone';
import { parseStoredDate, type PropertyRecord, type RowRecord } from '../values';
import { FormulaComputer } from './FormulaComputer';
import type { FormulaDatabase } from './propertyInfos';

// A zone with daylight saving, set before any instant is made: 8 March 2026 has 23 hours in
// New York, 1 November 25.
runInTimeZone('America/New_York');

const prop = (id: string, name: string, type: PropertyRecord['type'], expression?: string): PropertyRecord => ({
  id, name, type, order: id, ...(expression === undefined ? {} : { formula: { expression } }),
});
const hours = prop('hours', 'Hours', 'formula', 'dateBetween(dateAdd(prop("Due"), 1, "days"), prop("Due"), "hours")');
const days = prop('days', 'Days', 'formula', 'dateBetween(prop("Due"), now(), "days")');
const db: FormulaDatabase = { id: 'd', properties: [prop('title', 'Name', 'title'), prop('due', 'Due', 'date'), hours, days] };

describe('date formulas row after row across daylight-saving changes', () => {
  // Each date appears on several rows, so rows share what was read and worked out for it.
  const texts = ['2026-03-07T12:00', '2026-03-08T12:00', '2026-03-08', '2026-11-01', '2026-11-01T23:30', '2026-11-02'];
  const rows: RowRecord[] = Array.from({ length: 60 }, (_, i) => ({
    id: `r${i}`, databaseId: 'd', title: '', icon: null, cover: null, createdAt: 0, updatedAt: 0, createdBy: null, editedBy: null,
    values: { due: { start: texts[i % texts.length] } },
  }));
  const now = parseStoredDate('2026-03-07T23:00') as number;
  const computer = new FormulaComputer({ row: () => undefined, database: () => db, person: () => undefined, now: () => now });

  it.each([
    ['hours to the next day', hours, [23, 24, 23, 25, 24, 24]],
    ['whole days from now', days, [0, 0, 0, 238, 239, 239]],
  ])('%s: every row of a date gets its value', (_name, property, expected) => {
    const values = rows.map((r) => computer.value(r, property));
    expect(values).toEqual(rows.map((_, i) => expected[i % texts.length]));
    expect(rows.map((r) => computer.error(r, property))).toEqual(rows.map(() => undefined));
  });
});
