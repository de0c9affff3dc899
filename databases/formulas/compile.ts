import { isTruthy, type ComputedValue, type RowRecord } from '../values';
import { nounOf } from './builtinCall';
import { compileBinary } from './compileBinary';
import { compileCall } from './compileCall';
import { fail } from './formulaError';
import { step, STEP_LIMIT, type Run } from './run';
import { fixedSteps } from './stepCost';
import type { FormulaNode } from './syntax';

/** A compiled piece of a formula: computes its value for one run. */
export type Code = (run: Run) => ComputedValue;

/** A formula compiled once into closures over its syntax tree, run once per row. */
export interface FormulaProgram {
  readonly code: Code;
  /** How many variable slots a run needs. */
  readonly slots: number;
  /** How deeply its closures call each other, which is what it adds to the stack. */
  readonly depth: number;
  /** The steps a run starts with: those of a formula that always counts the same, counted before its code runs. */
  readonly steps: number;
}

/** The variables in scope while compiling: name → slot. */
export type Names = ReadonlyMap<string, number>;

/** Reads one property of the row a run is for, chosen once by whoever compiles the formula. */
export type PropertyReader = (row: RowRecord) => ComputedValue;

// How closures count their steps: each node its own as it is evaluated, or none, for the
// copy of a part whose steps were all counted at once before it ran (see block).
type Counting = 'blocks' | 'each' | 'none';

// Parts counting fewer steps than this count them one by one: counting them at once would
// cost as much as it saves.
const MIN_BLOCK = 3;

/** Compiles syntax nodes into closures, giving every variable binding its own slot. */
export class Compiler {
  slots = 0;
  private depth = 0;
  maxDepth = 0;
  private counting: Counting = 'blocks';

  /**
   * @param readProperty the reader that prop("Name") may call in place of looking the name up
   *   on every run, for formulas compiled for one caller's rows; undefined to always look up.
   */
  constructor(readonly readProperty?: (name: string) => PropertyReader | undefined) {}

  /** Whether the closures being compiled count their own steps. */
  get counted(): boolean {
    return this.counting !== 'none';
  }

  /** Compiles a whole formula. */
  program(ast: FormulaNode): FormulaProgram {
    // One that always counts the same steps, and fewer than the limit, can never be stopped
    // by it: only the copy counting none is needed.
    const steps = fixedSteps(ast);
    const fixed = steps !== undefined && steps <= STEP_LIMIT;
    if (fixed) this.counting = 'none';
    const code = this.compile(ast, new Map());
    this.counting = 'blocks';
    return Object.freeze({ code, slots: this.slots, depth: this.maxDepth, steps: fixed ? steps : 0 });
  }

  /** Compiles one node in a scope of variables. */
  compile(node: FormulaNode, names: Names): Code {
    if (this.counting === 'blocks') {
      const steps = fixedSteps(node);
      if (steps !== undefined && steps >= MIN_BLOCK) return this.block(node, names, steps);
    }
    this.enter();
    const code = this.node(node, names);
    this.depth--;
    return code;
  }

  /** The reader prop("Name") of a node is compiled to call, if it is one that has a reader. */
  readerOf(node: FormulaNode): PropertyReader | undefined {
    if (node.kind !== 'call' || node.name !== 'prop' || node.method || node.args.length !== 1) return undefined;
    const [name] = node.args;
    return name?.kind === 'text' ? this.readProperty?.(name.value) : undefined;
  }

  /** Counts one more level of closures calling each other while compiling what is under it; `leave` ends it. */
  enter(): void {
    if (++this.depth > this.maxDepth) this.maxDepth = this.depth;
  }

  /** Ends a level begun by `enter`. */
  leave(): void {
    this.depth--;
  }

  // A part whose evaluation always counts the same steps is compiled twice: a copy that
  // counts none, run after counting them all at once, and one counting each node as it goes,
  // run instead when the limit is near enough to stop the part midway, so that the error
  // names the same node as ever. Both copies bind the same slots; one runs at a time.
  private block(node: FormulaNode, names: Names, steps: number): Code {
    this.enter();
    const firstSlot = this.slots;
    this.counting = 'none';
    const fast = this.compile(node, names);
    this.slots = firstSlot;
    this.counting = 'each';
    const exact = this.compile(node, names);
    this.counting = 'blocks';
    this.leave();
    return (run) => {
      if (run.steps + steps > STEP_LIMIT) return exact(run);
      run.steps += steps;
      return fast(run);
    };
  }

  /** A fresh slot for a variable binding. */
  slot(): number {
    return this.slots++;
  }

  private node(node: FormulaNode, names: Names): Code {
    const counted = this.counted;
    switch (node.kind) {
      case 'number':
      case 'text':
      case 'boolean': {
        const value = node.value;
        if (!counted) return () => value;
        return (run) => {
          step(run, node);
          return value;
        };
      }
      case 'list': {
        const items = node.items.map((item) => this.compile(item, names));
        return (run) => {
          if (counted) step(run, node);
          return items.map((item) => item(run));
        };
      }
      case 'name': {
        const slot = names.get(node.name);
        if (slot === undefined) return () => fail(`Unknown name "${node.name}"`, node);
        return (run) => {
          if (counted) step(run, node);
          return run.slots[slot] as ComputedValue;
        };
      }
      case 'unary': {
        const argument = this.compile(node.argument, names);
        if (node.op === 'not') {
          return (run) => {
            if (counted) step(run, node);
            return !isTruthy(argument(run));
          };
        }
        return (run) => {
          if (counted) step(run, node);
          const v = argument(run);
          if (typeof v === 'number') return -v;
          return v === null ? null : fail(`Can't negate ${nounOf(v)}`, node);
        };
      }
      case 'conditional':
        return this.choice(node, node.test, node.then, node.else, names);
      case 'binary':
        return compileBinary(this, node, names);
      case 'call':
        return compileCall(this, node, names);
      default: {
        const never: never = node;
        return never;
      }
    }
  }

  /** Compiles a choice between two values, "if" or "? :", counting a step for `at` first. */
  choice(at: FormulaNode, test: FormulaNode, then: FormulaNode, otherwise: FormulaNode, names: Names): Code {
    const counted = this.counted;
    const t = this.compile(test, names);
    const a = this.compile(then, names);
    const b = this.compile(otherwise, names);
    return (run) => {
      if (counted) step(run, at);
      return isTruthy(t(run)) ? a(run) : b(run);
    };
  }
}
