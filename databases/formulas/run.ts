import { isList, type ComputedValue, type RowRecord } from '../values';
import { LIST_TOO_LONG, MAX_ITEMS, MAX_TEXT, TOO_LONG, TOO_SLOW, type BuiltinCall } from './builtinCall';
import { fail, type Span } from './formulaError';
import type { StepBudget } from './pattern/machine';
import type { CallNode } from './syntax';

/** What evaluation needs from outside: the current row, the fixed instant and a property lookup. */
export interface EvaluationContext {
  readonly rowId: string;
  readonly now: number;
  /** The value of a named property of a row, or undefined when the row has no such property. */
  readonly lookup: (rowId: string, propertyName: string) => ComputedValue | undefined;
}

/** Node evaluations allowed per formula cell. */
export const STEP_LIMIT = 200_000;

/** Pattern-matching steps allowed per formula cell (see the pattern matcher). */
export const PATTERN_STEP_LIMIT = 2_000_000;

// Functions whose result is an item they were given, not a list or text they built.
const PICKERS: ReadonlySet<string> = new Set(['at', 'first', 'last', 'find']);

// Text results cost one step per this many characters, so that building long texts over and
// over ends at the step limit.
const CHARACTERS_PER_STEP = 100;

/** One evaluation of a compiled formula for one row: its step count, matching budget and variables. */
export class Run implements BuiltinCall {
  steps = 0;
  readonly patternBudget: StepBudget = { left: PATTERN_STEP_LIMIT };
  readonly now: number;
  /** Values of the variables bound by let, lets and the list functions, by the slot the compiler gave each. */
  readonly slots: ComputedValue[];
  // The call a built-in function is running for; built-ins never evaluate, so one at a time.
  name = '';
  current: CallNode | null = null;
  /** The row a formula compiled with its caller's property readers is run for (see FormulaRunner). */
  row: RowRecord | null = null;

  constructor(
    readonly context: EvaluationContext,
    slotCount: number,
  ) {
    this.now = context.now;
    this.slots = slotCount === 0 ? NO_SLOTS : new Array<ComputedValue>(slotCount).fill(null);
  }

  /** Gives the run its whole pattern-matching budget again, for another evaluation. */
  renewPatternBudget(): void {
    if (this.patternBudget.left !== PATTERN_STEP_LIMIT) this.patternBudget.left = PATTERN_STEP_LIMIT;
  }

  fail(message: string, argument?: number): never {
    const node = this.current as CallNode;
    return fail(message, (argument === undefined ? node : node.args[argument]) ?? node);
  }

  spend(units: number): void {
    this.spendAt(units, this.current ?? NOWHERE);
  }

  /** Counts work against the step limit, failing at a span when it runs out. */
  spendAt(units: number, at: Span): void {
    this.steps += units;
    if (this.steps > STEP_LIMIT) fail(TOO_SLOW, at);
  }

  /** Keeps every function's result to the list and text limits, and pays for what it built. */
  limited(result: ComputedValue, node: CallNode): ComputedValue {
    if (typeof result === 'string') {
      if (result.length > MAX_TEXT) fail(TOO_LONG, node);
      if (result.length >= CHARACTERS_PER_STEP && !PICKERS.has(node.name)) this.spendAt(Math.floor(result.length / CHARACTERS_PER_STEP), node);
    } else if (isList(result)) {
      if (result.length > MAX_ITEMS) fail(LIST_TOO_LONG, node);
      if (!PICKERS.has(node.name)) this.spendAt(result.length, node);
    }
    return result;
  }
}

const NO_SLOTS: ComputedValue[] = [];
const NOWHERE: Span = { from: 0, to: 0 };

/** Counts one node evaluation, failing on that node past the step limit. */
export function step(run: Run, node: Span): void {
  if (++run.steps > STEP_LIMIT) fail(TOO_SLOW, node);
}

/** Counts two node evaluations with nothing evaluated between them, failing on the one past the limit. */
export function steps(run: Run, first: Span, second: Span): void {
  if ((run.steps += 2) > STEP_LIMIT) fail(TOO_SLOW, run.steps - 1 > STEP_LIMIT ? first : second);
}
