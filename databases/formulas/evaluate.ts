import type { ComputedValue } from '../values';
import { Compiler, type FormulaProgram } from './compile';
import { FormulaFailure, TOO_DEEP, type FormulaError } from './formulaError';
import { Run, type EvaluationContext } from './run';
import type { FormulaNode } from './syntax';

export { PATTERN_STEP_LIMIT, STEP_LIMIT, type EvaluationContext } from './run';
export type { FormulaProgram } from './compile';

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

/** Compiles a syntax tree once into closures; the same tree gives the same program. */
export function compileFormula(ast: FormulaNode): FormulaProgram {
  let program = programs.get(ast);
  if (!program) {
    const compiler = new Compiler();
    const code = compiler.compile(ast, new Map());
    program = Object.freeze({ code, slots: compiler.slots, depth: compiler.maxDepth });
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

/** Evaluates a syntax tree for one row; formula errors come back as values, never thrown. */
export function evaluateFormula(ast: FormulaNode, context: EvaluationContext): EvaluationResult {
  return runFormula(compileFormula(ast), context);
}
