import { afterAll, bench, describe } from 'vitest';
import { FormulaComputer, type FormulaDatabase, type FormulaSource } from '../databases/formulas';
import type { PropertyRecord, RowRecord } from '../databases/values';

const ROWS = 100_000;
const STUBS = 50;

const prop = (id: string, name: string, type: PropertyRecord['type'], extra: Partial<PropertyRecord> = {}): PropertyRecord => ({
  id, name, type, order: id, ...extra,
});

const COLUMNS: readonly PropertyRecord[] = [
  prop('text', 'Label', 'formula', {
    formula: { expression: 'if(test(prop("Name"), "^Task \\\\d+$"), replace(prop("Name"), "(\\\\d+)", "#$1"), upper(prop("Name")))' },
  }),
  prop('date', 'Days', 'formula', { formula: { expression: 'dateBetween(dateAdd(prop("Due"), 2, "weeks"), now(), "days")' } }),
  prop('list', 'Weight', 'formula', { formula: { expression: 'prop("Links").map(current.prop("Weight") * 2).sum()' } }),
];

const tasks: FormulaDatabase = {
  id: 'tasks',
  properties: [
    prop('title', 'Name', 'title'),
    prop('due', 'Due', 'date'),
    prop('links', 'Links', 'relation', { relation: { databaseId: 'stubs', relatedPropertyId: null, limit: 'none' } }),
    ...COLUMNS,
  ],
};
const stubs: FormulaDatabase = { id: 'stubs', properties: [prop('title', 'Name', 'title'), prop('weight', 'Weight', 'number')] };

function row(id: string, databaseId: string, title: string, values: Record<string, unknown>): RowRecord {
  return { id, databaseId, title, icon: null, cover: null, createdAt: 0, updatedAt: 0, createdBy: null, editedBy: null, values };
}

const rows = new Map<string, RowRecord>();
for (let i = 0; i < STUBS; i++) rows.set(`s${i}`, row(`s${i}`, 'stubs', `Stub ${i}`, { weight: i }));
const taskRows: RowRecord[] = [];
for (let i = 0; i < ROWS; i++) {
  const day = String(1 + (i % 28)).padStart(2, '0');
  const r = row(`t${i}`, 'tasks', i % 3 === 0 ? `task ${i} (draft)` : `Task ${i}`, {
    due: { start: `2026-03-${day}` },
    links: [`s${i % STUBS}`, `s${(i * 7) % STUBS}`, `s${(i * 13) % STUBS}`],
  });
  rows.set(r.id, r);
  taskRows.push(r);
}

const NOW = new Date(2026, 2, 4, 10, 30).getTime();
const source: FormulaSource = {
  row: (id) => rows.get(id),
  database: (id) => (id === 'tasks' ? tasks : id === 'stubs' ? stubs : undefined),
  person: () => undefined,
  now: () => NOW,
};

const runs: Record<string, { ms: number; heapMb: number }[]> = {};

function measure(label: string, work: () => void): void {
  const before = process.memoryUsage().heapUsed;
  const t0 = performance.now();
  work();
  (runs[label] ??= []).push({ ms: performance.now() - t0, heapMb: (process.memoryUsage().heapUsed - before) / 2 ** 20 });
}

function column(c: FormulaComputer, property: PropertyRecord): void {
  for (const r of taskRows) c.value(r, property);
}

describe(`formula columns over ${ROWS} rows`, () => {
  for (const property of COLUMNS) {
    bench(`${property.name}, cold (new computer)`, () => measure(`${property.name} cold`, () => column(new FormulaComputer(source), property)), {
      iterations: 5,
      warmupIterations: 1,
      time: 0,
    });
    const warm = new FormulaComputer(source);
    column(warm, property);
    bench(`${property.name}, warm (cached)`, () => measure(`${property.name} warm`, () => column(warm, property)), {
      iterations: 5,
      time: 0,
    });
  }
  bench('all three columns, cold', () => measure('all three cold', () => {
    const c = new FormulaComputer(source);
    for (const p of COLUMNS) column(c, p);
  }), { iterations: 3, warmupIterations: 1, time: 0 });
});

afterAll(() => {
  for (const [label, list] of Object.entries(runs)) {
    const best = Math.min(...list.map((r) => r.ms));
    const heap = Math.max(...list.map((r) => r.heapMb));
    console.log(`${label}: ${best.toFixed(0)} ms, ${Math.round(ROWS / (best / 1000)).toLocaleString('en-US')} rows/s, heap growth up to ${heap.toFixed(0)} MB`);
  }
});
