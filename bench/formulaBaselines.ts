import { Parser } from 'expr-eval';
import { compile as mathCompile } from 'mathjs';
import { analyseFormula, compileFormula, FormulaComputer, runFormula, type FormulaDatabase, type FormulaSource } from '../databases/formulas';
import { unitsBetween } from '../databases/formulas/dateFunctions';
import { addDays, parseStoredDate, type PropertyRecord, type RowRecord } from '../databases/values';

// The formula computer beside what the same rows cost without it: a hand-written closure
// (the floor), mathjs and expr-eval, all in this process. Figures are ratios, not verdicts.
// Run bundled by formulaBaselines.bench.mjs, as the application runs it.
const ROWS = 100_000;
const ARITHMETIC = 'if(prop("Price") * prop("Qty") > 100, "big", "small")';
const DATES = 'dateBetween(dateAdd(prop("Due"), 2, "weeks"), now(), "days")';
const NOW = new Date(2026, 2, 4, 10, 30).getTime();

const prop = (id: string, name: string, type: PropertyRecord['type'], extra: Partial<PropertyRecord> = {}): PropertyRecord => ({
  id, name, type, order: id, ...extra,
});
const arithmetic = prop('size', 'Size', 'formula', { formula: { expression: ARITHMETIC } });
const dates = prop('days', 'Days', 'formula', { formula: { expression: DATES } });
const orders: FormulaDatabase = {
  id: 'orders',
  properties: [prop('title', 'Name', 'title'), prop('price', 'Price', 'number'), prop('qty', 'Qty', 'number'), prop('due', 'Due', 'date'), arithmetic, dates],
};

const rows: RowRecord[] = Array.from({ length: ROWS }, (_, i) => ({
  id: `r${i}`, databaseId: 'orders', title: `Order ${i}`, icon: null, cover: null, createdAt: 0, updatedAt: 0, createdBy: null, editedBy: null,
  values: { price: (i % 50) + 0.5, qty: i % 7, due: { start: `2026-03-${String(1 + (i % 28)).padStart(2, '0')}` } },
}));
const byId = new Map(rows.map((r) => [r.id, r]));
const source: FormulaSource = { row: (id) => byId.get(id), database: () => orders, person: () => undefined, now: () => NOW };
// The application's store reads the clock itself, and the computer asks for it on every read
// from outside (to notice midnight): the same rows with that clock, for what it adds.
const clocked: FormulaSource = { ...source, now: () => Date.now() };

// A chain of formula properties, each reading the next.
const CHAIN = 5000;
const chain: FormulaDatabase = {
  id: 'chain',
  properties: Array.from({ length: CHAIN }, (_, i) =>
    prop(`f${i}`, `f${i}`, 'formula', { formula: { expression: i + 1 < CHAIN ? `prop("f${i + 1}") + 1` : '1' } }),
  ),
};
const chainRow: RowRecord = { ...(rows[0] as RowRecord), id: 'c', databaseId: 'chain', values: {} };
const chainSource: FormulaSource = { row: (id) => (id === 'c' ? chainRow : undefined), database: () => chain, person: () => undefined, now: () => NOW };

let sink: unknown = null;
const number = (v: unknown) => (typeof v === 'number' ? v : 0);

// Each workload is its own loop, written out, so no call site is shared between them: a loop
// shared by several closures would stop the engine inlining the hand-written one.
function workloads(): Record<string, () => void> {
  const math = mathCompile('Price * Qty > 100 ? "big" : "small"');
  const expr = new Parser().parse('Price * Qty > 100 ? "big" : "small"');
  const ast = analyseFormula(ARITHMETIC, [
    { id: 'price', name: 'Price', type: 'number' },
    { id: 'qty', name: 'Qty', type: 'number' },
  ]).ast;
  if (!ast) throw new Error('the benchmark formula does not parse');
  const program = compileFormula(ast);
  return {
    'arithmetic: hand-written closure': () => {
      for (const r of rows) sink = number(r.values.price) * number(r.values.qty) > 100 ? 'big' : 'small';
    },
    'arithmetic: mathjs': () => {
      for (const r of rows) sink = math.evaluate({ Price: r.values.price, Qty: r.values.qty });
    },
    'arithmetic: expr-eval': () => {
      for (const r of rows) sink = expr.evaluate({ Price: number(r.values.price), Qty: number(r.values.qty) });
    },
    'arithmetic: runFormula alone': () => {
      for (const r of rows) {
        sink = runFormula(program, { rowId: r.id, now: NOW, lookup: (_id, name) => (name === 'Price' ? number(r.values.price) : number(r.values.qty)) });
      }
    },
    'arithmetic: FormulaComputer': () => {
      const c = new FormulaComputer(source);
      for (const r of rows) sink = c.value(r, arithmetic);
    },
    'arithmetic: FormulaComputer, the clock read per cell': () => {
      const c = new FormulaComputer(clocked);
      for (const r of rows) sink = c.value(r, arithmetic);
    },
    'dates: hand-written over the date helpers': () => {
      for (const r of rows) {
        const due = r.values.due as { start: string };
        sink = unitsBetween(addDays(parseStoredDate(due.start) as number, 14), NOW, 'days');
      }
    },
    'dates: FormulaComputer': () => {
      const c = new FormulaComputer(source);
      for (const r of rows) sink = c.value(r, dates);
    },
  };
}

const ROUNDS = 15;

// Rounds of every workload once, the order turned by one each round so none is always first
// after another; every workload keeps its best round and each round's time.
function measureRounds(): Map<string, number[]> {
  const work = Object.entries(workloads());
  const times = new Map<string, number[]>(work.map(([label]) => [label, []]));
  for (let round = 0; round < ROUNDS; round++) {
    for (let k = 0; k < work.length; k++) {
      const [label, run] = work[(k + round) % work.length] as [string, () => void];
      const t0 = performance.now();
      run();
      times.get(label)?.push(performance.now() - t0);
    }
  }
  return times;
}

const median = (list: readonly number[]) => [...list].sort((a, b) => a - b)[list.length >> 1] as number;

/** Measures every workload and returns the lines of figures to print. */
export function measureFormulas(): string[] {
  const times = measureRounds();
  const best = (label: string) => Math.min(...(times.get(label) as number[]));
  let chainMs = Infinity;
  for (let i = 0; i < 2; i++) {
    const t0 = performance.now();
    sink = new FormulaComputer(chainSource).value(chainRow, chain.properties[0] as PropertyRecord);
    chainMs = Math.min(chainMs, performance.now() - t0);
  }
  const lines: string[] = [];
  const rate = (label: string) => `${Math.round(ROWS / (best(label) / 1000)).toLocaleString('en-US')} rows/s`;
  // Best against best, and the median of the rounds' own ratios beside it.
  const ratio = (a: string, b: string) => {
    const pairs = (times.get(a) as number[]).map((t, i) => t / ((times.get(b) as number[])[i] as number));
    return `${(best(a) / best(b)).toFixed(2)}× (median of rounds ${median(pairs).toFixed(2)}×)`;
  };
  for (const label of times.keys()) lines.push(`${label}: best ${best(label).toFixed(1)} ms, median ${median(times.get(label) as number[]).toFixed(1)} ms, ${rate(label)}`);
  const computer = 'arithmetic: FormulaComputer';
  lines.push(`arithmetic: FormulaComputer / hand-written ${ratio(computer, 'arithmetic: hand-written closure')}`);
  lines.push(`arithmetic: FormulaComputer / mathjs ${ratio(computer, 'arithmetic: mathjs')}, / expr-eval ${ratio(computer, 'arithmetic: expr-eval')}`);
  lines.push(`arithmetic: FormulaComputer with the clock read per cell / hand-written ${ratio('arithmetic: FormulaComputer, the clock read per cell', 'arithmetic: hand-written closure')}`);
  lines.push(`arithmetic: runFormula / hand-written ${ratio('arithmetic: runFormula alone', 'arithmetic: hand-written closure')}`);
  lines.push(`dates: FormulaComputer / hand-written over the date helpers ${ratio('dates: FormulaComputer', 'dates: hand-written over the date helpers')}`);
  lines.push(`chain of ${CHAIN} formula properties: ${chainMs.toFixed(0)} ms (${String(sink)})`);
  return lines;
}
