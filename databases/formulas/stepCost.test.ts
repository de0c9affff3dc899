import { describe, expect, it } from 'vitest';
import { dateValue, type ComputedValue, type PropertyRecord, type RowRecord } from '../values';
import { compileFormula, runFormula, STEP_LIMIT, type EvaluationResult } from './evaluate';
import { FormulaComputer } from './FormulaComputer';
import { parseFormula } from './parse';
import { fixedSteps } from './stepCost';

const NOW = new Date(2026, 2, 4, 10, 30).getTime();
const VALUES: Record<string, ComputedValue> = { Price: 10, Qty: 20, Due: dateValue(new Date(2026, 2, 10).getTime(), null, false) };

function ast(src: string) {
  const parsed = parseFormula(src);
  if ('error' in parsed) throw new Error(parsed.error.message);
  return parsed.ast;
}

function counted(src: string): { result: EvaluationResult; steps: number } {
  const count = { steps: 0 };
  const result = runFormula(compileFormula(ast(src)), { rowId: 'r', now: NOW, lookup: (_row, name) => VALUES[name] }, count);
  return { result, steps: count.steps };
}

describe('steps counted at once', () => {
  // Each count is one step per node evaluated (prop("Name") two), plus what results built.
  it.each([
    ['if(prop("Price") * prop("Qty") > 100, "big", "small")', 9, 'big'],
    ['dateBetween(dateAdd(prop("Due"), 2, "weeks"), now(), "days")', 8, 19],
    ['let(x, prop("Price") + 1, x * 2)', 8, 22],
    ['if(prop("Price") > 5, 1, 2 + 3)', 6, 1],
    ['if(prop("Price") > 50, 1, 2 + 3)', 8, 5],
    ['[1, 2, 3].map(current * 2)', 17, [2, 4, 6]],
    ['1 + 2 + 3 + 4 + 5', 9, 15],
    ['prop("Price") > 5 and prop("Qty") > 50', 9, false],
  ])('%s counts %i steps', (src, steps, value) => {
    expect(counted(src)).toEqual({ result: { value }, steps });
  });

  // Constants and readers stand in for code where nothing is counted; failures stay as they were.
  it.each([
    ['abs("3") + 1', 'abs() expects a number, got text', '"3"'],
    ['dateAdd("x", 1, "days")', 'dateAdd() expects a date, got text', '"x"'],
    ['dateBetween(now(), 1, "days") + 1', 'dateBetween() expects a date, got a number', '1'],
    ['prop("Price") / (prop("Qty") - 20) + 1', 'Division by zero', 'prop("Price") / (prop("Qty") - 20)'],
  ])('%s fails with %s', (src, message, at) => {
    const { result } = counted(src);
    expect('error' in result && [result.error.message, src.slice(result.error.span.from, result.error.span.to)]).toEqual([message, at]);
  });

  it('knows which parts always count the same steps', () => {
    expect(fixedSteps(ast('if(prop("Price") * prop("Qty") > 100, "big", "small")'))).toBe(9);
    expect(fixedSteps(ast('if(true, 1, 2 + 3)'))).toBeUndefined();
    expect(fixedSteps(ast('[1].map(current)'))).toBeUndefined();
    expect(fixedSteps(ast('upper("a")'))).toBeUndefined();
    expect(fixedSteps(ast('1 == 1'))).toBeUndefined();
  });
});

// Spends all but `left` steps of the limit (lists cost their length), then computes `body`.
const WASTE = 'split(repeat("x", 18), "").map(split(repeat("x", 10000), ""))';
const spending = (n: number, body: string) => `lets(w, [${WASTE}, split(repeat("x", 10000), "").slice(0, ${n})], ${body})`;

// The formulas, what they give (a value, or the source text of the node an error names) and
// the nodes they step through on the way, in order, by their source text.
type Outcome = { readonly value: ComputedValue } | { readonly error: string };
const BODIES: readonly [string, Outcome, readonly string[]][] = [
  ['if(prop("Price") * prop("Qty") > 100, "big", "small")', { value: 'big' },
    ['if(prop("Price") * prop("Qty") > 100, "big", "small")', 'prop("Price") * prop("Qty") > 100', 'prop("Price") * prop("Qty")', 'prop("Price")', '"Price"', 'prop("Qty")', '"Qty"', '100', '"big"']],
  ['dateBetween(dateAdd(prop("Due"), 2, "weeks"), now(), "days")', { value: 19 },
    ['dateBetween(dateAdd(prop("Due"), 2, "weeks"), now(), "days")', 'dateAdd(prop("Due"), 2, "weeks")', 'prop("Due")', '"Due"', '2', '"weeks"', 'now()', '"days"']],
  ['let(x, prop("Price") + 1, x * 2)', { value: 22 }, ['let(x, prop("Price") + 1, x * 2)', 'prop("Price") + 1', 'prop("Price")', '"Price"', '1', 'x * 2', 'x', '2']],
  // Division by zero after ten of its eleven steps.
  ['dateAdd(prop("Due"), prop("Price") / (prop("Qty") - 20), "days")', { error: 'prop("Price") / (prop("Qty") - 20)' },
    ['dateAdd(prop("Due"), prop("Price") / (prop("Qty") - 20), "days")', 'prop("Due")', '"Due"', 'prop("Price") / (prop("Qty") - 20)', 'prop("Price")', '"Price"', '(prop("Qty") - 20)', 'prop("Qty")', '"Qty"', '20']],
];

const spanText = (src: string, result: EvaluationResult) => ('error' in result ? src.slice(result.error.span.from, result.error.span.to) : undefined);

// A row of a database whose formula is the whole expression, read through the computer, which
// compiles formulas of stored values with its own readers.
function throughComputer(src: string): { value: ComputedValue; error: string | undefined } {
  const p = (id: string, name: string, type: PropertyRecord['type'], extra: Partial<PropertyRecord> = {}): PropertyRecord => ({ id, name, type, order: id, ...extra });
  const formula = p('f', 'F', 'formula', { formula: { expression: src } });
  const db = { id: 'd', properties: [p('price', 'Price', 'number'), p('qty', 'Qty', 'number'), p('due', 'Due', 'date'), formula] };
  const row: RowRecord = {
    id: 'r', databaseId: 'd', title: '', icon: null, cover: null, createdAt: 0, updatedAt: 0, createdBy: null, editedBy: null,
    values: { price: 10, qty: 20, due: { start: '2026-03-10' } },
  };
  const c = new FormulaComputer({ row: () => row, database: () => db, person: () => undefined, now: () => NOW });
  const value = c.value(row, formula);
  const error = c.error(row, formula);
  return { value, error: error && src.slice(error.span.from, error.span.to) };
}

describe('the step limit reached inside a part counted at once', () => {
  it.each(BODIES)('stops %s at the node that passes the limit, as counting one by one does', (body, outcome, nodes) => {
    const before = counted(spending(0, '0')).steps - 1;
    for (let left = 0; left <= nodes.length + 1; left++) {
      const n = STEP_LIMIT - left - before;
      expect(n).toBeGreaterThanOrEqual(0);
      expect(n).toBeLessThanOrEqual(10000);
      const src = spending(n, body);
      const { result, steps } = counted(src);
      const computed = throughComputer(src);
      if (left < nodes.length) {
        expect([left, spanText(src, result)]).toEqual([left, nodes[left]]);
        expect(computed).toEqual({ value: null, error: nodes[left] });
      } else if ('value' in outcome) {
        expect(result).toEqual(outcome);
        expect(steps).toBe(STEP_LIMIT - left + nodes.length);
        expect(computed).toEqual({ value: outcome.value, error: undefined });
      } else {
        expect([left, spanText(src, result)]).toEqual([left, outcome.error]);
        expect(computed).toEqual({ value: null, error: outcome.error });
      }
    }
  });
});
