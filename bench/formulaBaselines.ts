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

const best: Record<string, number> = {};
let sink: unknown = null;

function time(label: string, work: () => void, repeat = 10): void {
  for (let i = 0; i < repeat; i++) {
    const t0 = performance.now();
    work();
    const ms = performance.now() - t0;
    best[label] = Math.min(best[label] ?? Infinity, ms);
  }
}

function overRows(f: (r: RowRecord) => unknown): () => void {
  return () => {
    for (const r of rows) sink = f(r);
  };
}

const number = (v: unknown) => (typeof v === 'number' ? v : 0);

/** Measures every workload and returns the lines of figures to print. */
export function measureFormulas(): string[] {
  time('arithmetic: hand-written closure', overRows((r) => (number(r.values.price) * number(r.values.qty) > 100 ? 'big' : 'small')));
  const math = mathCompile('Price * Qty > 100 ? "big" : "small"');
  time('arithmetic: mathjs', overRows((r) => math.evaluate({ Price: r.values.price, Qty: r.values.qty })));
  const expr = new Parser().parse('Price * Qty > 100 ? "big" : "small"');
  time('arithmetic: expr-eval', overRows((r) => expr.evaluate({ Price: number(r.values.price), Qty: number(r.values.qty) })));
  const ast = analyseFormula(ARITHMETIC, [
    { id: 'price', name: 'Price', type: 'number' },
    { id: 'qty', name: 'Qty', type: 'number' },
  ]).ast;
  if (!ast) throw new Error('the benchmark formula does not parse');
  const program = compileFormula(ast);
  time('arithmetic: runFormula alone', overRows((r) => runFormula(program, {
    rowId: r.id, now: NOW, lookup: (_id, name) => (name === 'Price' ? number(r.values.price) : number(r.values.qty)),
  })));
  time('arithmetic: FormulaComputer', () => {
    const c = new FormulaComputer(source);
    for (const r of rows) sink = c.value(r, arithmetic);
  });

  time('dates: hand-written over the date helpers', overRows((r) => {
    const due = r.values.due as { start: string };
    return unitsBetween(addDays(parseStoredDate(due.start) as number, 14), NOW, 'days');
  }));
  time('dates: FormulaComputer', () => {
    const c = new FormulaComputer(source);
    for (const r of rows) sink = c.value(r, dates);
  });

  time('chain: 5 000 formula properties, one cell', () => {
    sink = new FormulaComputer(chainSource).value(chainRow, chain.properties[0] as PropertyRecord);
  }, 2);
  const lines: string[] = [];
  const rate = (label: string) => `${Math.round(ROWS / ((best[label] as number) / 1000)).toLocaleString('en-US')} rows/s`;
  const ratio = (a: string, b: string) => ((best[a] as number) / (best[b] as number)).toFixed(2);
  for (const label of Object.keys(best).filter((l) => !l.startsWith('chain'))) lines.push(`${label}: ${(best[label] as number).toFixed(1)} ms, ${rate(label)}`);
  lines.push(`arithmetic: FormulaComputer / hand-written ${ratio('arithmetic: FormulaComputer', 'arithmetic: hand-written closure')}×,` +
    ` / mathjs ${ratio('arithmetic: FormulaComputer', 'arithmetic: mathjs')}×, / expr-eval ${ratio('arithmetic: FormulaComputer', 'arithmetic: expr-eval')}×;` +
    ` runFormula / hand-written ${ratio('arithmetic: runFormula alone', 'arithmetic: hand-written closure')}×`);
  lines.push(`dates: FormulaComputer / hand-written over the date helpers ${ratio('dates: FormulaComputer', 'dates: hand-written over the date helpers')}×`);
  lines.push(`chain of ${CHAIN} formula properties: ${(best['chain: 5 000 formula properties, one cell'] as number).toFixed(0)} ms (${String(sink)})`);
  return lines;
}
