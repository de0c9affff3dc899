import { compareValues, isTruthy, valuesEqual, valueTextWithin, type ComputedValue, type RowRecord } from '../values';
import { MAX_TEXT, nounOf, spendDeep, TOO_LONG } from './builtinCall';
import { compileCall } from './compileCall';
import { fail, type Span } from './formulaError';
import { step, type Run } from './run';
import { leftChain, type BinaryNode, type BinaryOp, type FormulaNode } from './syntax';

/** A compiled piece of a formula: computes its value for one run. */
export type Code = (run: Run) => ComputedValue;

/** A formula compiled once into closures over its syntax tree, run once per row. */
export interface FormulaProgram {
  readonly code: Code;
  /** How many variable slots a run needs. */
  readonly slots: number;
  /** How deeply its closures call each other, which is what it adds to the stack. */
  readonly depth: number;
}

// Chains of binary operators up to this long become nested closures (fastest); longer ones
// one loop, so their length costs no stack.
const NESTED_CHAIN = 3;

/** The variables in scope while compiling: name → slot. */
export type Names = ReadonlyMap<string, number>;

/** Reads one property of the row a run is for, chosen once by whoever compiles the formula. */
export type PropertyReader = (row: RowRecord) => ComputedValue;

/** Compiles syntax nodes into closures, giving every variable binding its own slot. */
export class Compiler {
  slots = 0;
  private depth = 0;
  maxDepth = 0;

  /**
   * @param readProperty the reader that prop("Name") may call in place of looking the name up
   *   on every run, for formulas compiled for one caller's rows; undefined to always look up.
   */
  constructor(readonly readProperty?: (name: string) => PropertyReader | undefined) {}

  /** Compiles one node in a scope of variables. */
  compile(node: FormulaNode, names: Names): Code {
    if (++this.depth > this.maxDepth) this.maxDepth = this.depth;
    const code = this.node(node, names);
    this.depth--;
    return code;
  }

  /** A fresh slot for a variable binding. */
  slot(): number {
    return this.slots++;
  }

  private node(node: FormulaNode, names: Names): Code {
    switch (node.kind) {
      case 'number':
      case 'text':
      case 'boolean': {
        const value = node.value;
        return (run) => {
          step(run, node);
          return value;
        };
      }
      case 'list': {
        const items = node.items.map((item) => this.compile(item, names));
        return (run) => {
          step(run, node);
          return items.map((item) => item(run));
        };
      }
      case 'name': {
        const slot = names.get(node.name);
        if (slot === undefined) return () => fail(`Unknown name "${node.name}"`, node);
        return (run) => {
          step(run, node);
          return run.slots[slot] as ComputedValue;
        };
      }
      case 'unary': {
        const argument = this.compile(node.argument, names);
        if (node.op === 'not') {
          return (run) => {
            step(run, node);
            return !isTruthy(argument(run));
          };
        }
        return (run) => {
          step(run, node);
          const v = argument(run);
          if (typeof v === 'number') return -v;
          return v === null ? null : fail(`Can't negate ${nounOf(v)}`, node);
        };
      }
      case 'conditional': {
        const test = this.compile(node.test, names);
        const then = this.compile(node.then, names);
        const otherwise = this.compile(node.else, names);
        return (run) => {
          step(run, node);
          return isTruthy(test(run)) ? then(run) : otherwise(run);
        };
      }
      case 'binary':
        return this.binary(node, names);
      case 'call':
        return compileCall(this, node, names);
      default: {
        const never: never = node;
        return never;
      }
    }
  }

  private binary(top: BinaryNode, names: Names): Code {
    const chain = leftChain(top);
    if (chain.length <= NESTED_CHAIN) return this.nested(top, names);
    // The operands of a long chain are compiled one level down, and run in a loop.
    this.depth++;
    if (this.depth > this.maxDepth) this.maxDepth = this.depth;
    const first = this.compile((chain[0] as BinaryNode).left, names);
    const rights = chain.map((node) => this.compile(node.right, names));
    this.depth--;
    return (run) => {
      let value = first(run);
      for (let i = 0; i < chain.length; i++) {
        const node = chain[i] as BinaryNode;
        step(run, node);
        value = operate(node, value, rights[i] as Code, run);
      }
      return value;
    };
  }

  private nested(node: BinaryNode, names: Names): Code {
    const left = this.compile(node.left, names);
    const right = this.compile(node.right, names);
    switch (node.op) {
      case 'and':
        return (run) => {
          step(run, node);
          return isTruthy(left(run)) && isTruthy(right(run));
        };
      case 'or':
        return (run) => {
          step(run, node);
          return isTruthy(left(run)) || isTruthy(right(run));
        };
      case '+':
        return (run) => {
          step(run, node);
          const a = left(run);
          const b = right(run);
          return typeof a === 'number' && typeof b === 'number' ? a + b : add(a, b, node);
        };
      case '-':
        return (run) => {
          step(run, node);
          const a = left(run);
          const b = right(run);
          return typeof a === 'number' && typeof b === 'number' ? a - b : arithmetic(node, a, b);
        };
      case '*':
        return (run) => {
          step(run, node);
          const a = left(run);
          const b = right(run);
          return typeof a === 'number' && typeof b === 'number' ? a * b : arithmetic(node, a, b);
        };
      case '<':
      case '<=':
      case '>':
      case '>=': {
        const test = ORDER_TESTS[node.op];
        return (run) => {
          step(run, node);
          const a = left(run);
          const b = right(run);
          // NaN takes part in the general order (after every number), not in the operators'.
          if (typeof a === 'number' && typeof b === 'number' && a === a && b === b) return test(a < b ? -1 : a > b ? 1 : 0);
          return compare(node, a, b, test);
        };
      }
      default:
        return (run) => {
          step(run, node);
          return combine(node, left(run), right(run), run);
        };
    }
  }
}

const ORDER_TESTS: Readonly<Record<'<' | '<=' | '>' | '>=', (order: number) => boolean>> = {
  '<': (order) => order < 0,
  '<=': (order) => order <= 0,
  '>': (order) => order > 0,
  '>=': (order) => order >= 0,
};

// One step of a binary operator whose left side is already computed; "and" and "or" compute
// the right side only when it decides.
function operate(node: BinaryNode, a: ComputedValue, right: Code, run: Run): ComputedValue {
  if (node.op === 'and') return isTruthy(a) && isTruthy(right(run));
  if (node.op === 'or') return isTruthy(a) || isTruthy(right(run));
  return combine(node, a, right(run), run);
}

function combine(node: BinaryNode, a: ComputedValue, b: ComputedValue, run: Run): ComputedValue {
  switch (node.op) {
    case 'and':
      return isTruthy(a) && isTruthy(b);
    case 'or':
      return isTruthy(a) || isTruthy(b);
    case '==':
    case '!=': {
      if (Array.isArray(a) || Array.isArray(b)) {
        const at = { spend: (units: number) => run.spendAt(units, node) };
        spendDeep(a, at);
        spendDeep(b, at);
      }
      return valuesEqual(a, b) === (node.op === '==');
    }
    case '<':
    case '<=':
    case '>':
    case '>=':
      return compare(node, a, b, ORDER_TESTS[node.op]);
    case '+':
      return add(a, b, node);
    default:
      return arithmetic(node, a, b);
  }
}

function compare(node: BinaryNode, a: ComputedValue, b: ComputedValue, test: (order: number) => boolean): boolean {
  if (a === null || b === null) return false;
  const order = compareValues(a, b);
  if (order === undefined) return fail(`Can't compare ${nounOf(a)} with ${nounOf(b)}`, node);
  return test(order);
}

function asOperand(v: ComputedValue): number | undefined {
  if (typeof v === 'number') return v;
  if (typeof v === 'boolean') return v ? 1 : 0;
  return undefined;
}

function add(a: ComputedValue, b: ComputedValue, node: Span): ComputedValue {
  if (typeof a === 'string' || typeof b === 'string') {
    const left = valueTextWithin(a, MAX_TEXT);
    const right = left === undefined ? undefined : valueTextWithin(b, MAX_TEXT - left.length);
    if (left === undefined || right === undefined) return fail(TOO_LONG, node);
    return left + right;
  }
  if (a === null && b === null) return null;
  // Empty counts as 0, and so a boolean counts as 1 or 0, only beside numbers, booleans and empties.
  const x = a === null ? 0 : asOperand(a);
  const y = b === null ? 0 : asOperand(b);
  if (x === undefined || y === undefined) return fail(`Can't add ${nounOf(a)} and ${nounOf(b)}`, node);
  return x + y;
}

function arithmetic(node: BinaryNode, a: ComputedValue, b: ComputedValue): ComputedValue {
  if (a === null || b === null) return null;
  const x = asOperand(a);
  const y = asOperand(b);
  if (x === undefined) return fail(`Can't use ${node.op} with ${nounOf(a)}`, node.left);
  if (y === undefined) return fail(`Can't use ${node.op} with ${nounOf(b)}`, node.right);
  return ARITHMETIC[node.op as ArithmeticOp](x, y, node);
}

type ArithmeticOp = Extract<BinaryOp, '-' | '*' | '/' | '%' | '^'>;

const ARITHMETIC: Readonly<Record<ArithmeticOp, (x: number, y: number, node: Span) => number>> = {
  '-': (x, y) => x - y,
  '*': (x, y) => x * y,
  '/': (x, y, node) => (y === 0 ? fail('Division by zero', node) : x / y),
  '%': (x, y) => x % y,
  '^': (x, y) => x ** y,
};
