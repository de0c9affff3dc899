/** A stretch of a formula's source, as UTF-16 offsets; 0, 0 when there is no place to point at. */
export interface Span {
  readonly from: number;
  readonly to: number;
}

/** A parse, type or run-time error of a formula: a message and the span it points at. */
export interface FormulaError {
  readonly message: string;
  readonly span: Span;
}

/** A formula error from its message and span. */
export function formulaError(message: string, from: number, to: number): FormulaError {
  return { message, span: { from, to } };
}

/** The exception that carries a formula error out of deep evaluation; callers turn it back into a value. */
export class FormulaFailure extends Error {
  /** The formula error being carried. */
  readonly error: FormulaError;

  constructor(error: FormulaError) {
    super(error.message);
    this.error = error;
  }
}

/** Aborts the current parse or evaluation with a formula error. */
export function fail(message: string, span: Span): never {
  throw new FormulaFailure({ message, span: { from: span.from, to: span.to } });
}

/** The message of formulas nested deeper than the interface thread's stack can follow. */
export const TOO_DEEP = 'Formula is nested too deeply';
