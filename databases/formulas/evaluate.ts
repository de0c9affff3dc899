import type { ComputedValue, RowRecord } from '../values';
import { Compiler, type FormulaProgram, type PropertyReader } from './compile';
import { FormulaFailure, TOO_DEEP, type FormulaError } from './formulaError';
import { Run, type EvaluationContext } from './run';
import type { FormulaNode } from './syntax';

export { PATTERN_STEP_LIMIT, STEP_LIMIT, type EvaluationContext } from './run';
export type { FormulaProgram, PropertyReader } from './compile';

/** The value of a formula, or the formula error that stopped it. */
export type EvaluationResult = { readonly value: ComputedValue } | { readonly error: FormulaError };

/**
 * How deeply compiled closures may call each other at once, counted across the formulas of
 * other cells that a formula reads, so a long chain of references ends in an error instead of
 * a stack overflow. One formula alone stays well below it.
 */
export const MAX_EVALUATION_DEPTH = 3000;

/** The error of evaluations nested past the limit; one object, so the computer can tell it from the parser's. */
export const EVALUATION_TOO_DEEP: FormulaError = Object.freeze({ message: TOO_DEEP, span: { from: 0, to: 0 } });

let depth = 0;

const programs = new WeakMap<FormulaNode, FormulaProgram>();

/**
 * Compiles a syntax tree once into closures; the same tree gives the same program. With
 * `readProperty`, prop("Name") calls the caller's readers on the row of the run instead, and
 * the program, which belongs to that caller and runs only through a FormulaRunner, is
 * compiled afresh.
 */
export function compileFormula(ast: FormulaNode, readProperty?: (name: string) => PropertyReader | undefined): FormulaProgram {
  if (readProperty) return new Compiler(readProperty).program(ast);
  let program = programs.get(ast);
  if (!program) {
    program = new Compiler().program(ast);
    programs.set(ast, program);
  }
  return program;
}


/**
 * Runs a compiled formula for one row; formula errors come back as values, never thrown. The
 * steps it took are left in `count` when one is given.
 */
export function runFormula(program: FormulaProgram, context: EvaluationContext, count?: { steps: number }): EvaluationResult {
  const outer = depth;
  if (outer + program.depth > MAX_EVALUATION_DEPTH) return { error: EVALUATION_TOO_DEEP };
  depth = outer + program.depth;
  const run = new Run(context, program.slots);
  run.steps = program.steps;
  try {
    return { value: program.code(run) };
  } catch (e) {
    if (e instanceof FormulaFailure) return { error: e.error };
    throw e;
  } finally {
    depth = outer;
    if (count) count.steps = run.steps;
  }
}

/**
 * Runs one compiled formula row after row on one reused run, so nothing is allocated per row.
 * The context is the caller's and may move to another row between runs, its instant fixed.
 * The formula must compute no other formula while it runs (one that reads only stored values
 * never does), so the nesting depth it adds is checked but not kept.
 */
export class FormulaRunner {
  /** The formula error that stopped the last run, or null. */
  error: FormulaError | null = null;
  private readonly run: Run;

  constructor(
    private readonly program: FormulaProgram,
    context: EvaluationContext,
  ) {
    this.run = new Run(context, program.slots);
  }

  /** The steps the last run took. */
  get steps(): number {
    return this.run.steps;
  }

  /** The formula's value for a row (the context's current one), or empty with `error` set. */
  value(row: RowRecord): ComputedValue {
    this.error = null;
    if (depth + this.program.depth > MAX_EVALUATION_DEPTH) {
      this.error = EVALUATION_TOO_DEEP;
      return null;
    }
    const run = this.run;
    run.steps = this.program.steps;
    run.row = row;
    run.renewPatternBudget();
    try {
      return this.program.code(run);
    } catch (e) {
      if (!(e instanceof FormulaFailure)) throw e;
      this.error = e.error;
      return null;
    }
  }
}

/** Evaluates a syntax tree for one row; formula errors come back as values, never thrown. */
export function evaluateFormula(ast: FormulaNode, context: EvaluationContext): EvaluationResult {
  return runFormula(compileFormula(ast), context);
}
