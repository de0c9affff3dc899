import { compareValues, isTruthy, valuesEqual, valueTextWithin, type ComputedValue } from '../values';
import { MAX_TEXT, nounOf, spendDeep, TOO_LONG } from './builtinCall';
import type { Code, Compiler, Names } from './compile';
import { fail, type Span } from './formulaError';
import { step, type Run } from './run';
import { leftChain, type BinaryNode, type BinaryOp } from './syntax';

// Chains of binary operators up to this long become nested closures (fastest); longer ones
// one loop, so their length costs no stack.
const NESTED_CHAIN = 3;

/** Compiles a binary operator and the chain of them down its left side. */
export function compileBinary(compiler: Compiler, top: BinaryNode, names: Names): Code {
  const counted = compiler.counted;
  const chain = leftChain(top);
  if (chain.length <= NESTED_CHAIN) return nested(compiler, top, names);
  // The operands of a long chain are compiled one level down, and run in a loop.
  compiler.enter();
  const first = compiler.compile((chain[0] as BinaryNode).left, names);
  const rights = chain.map((node) => compiler.compile(node.right, names));
  compiler.leave();
  return (run) => {
    let value = first(run);
    for (let i = 0; i < chain.length; i++) {
      const node = chain[i] as BinaryNode;
      if (counted) step(run, node);
      value = operate(node, value, rights[i] as Code, run);
    }
    return value;
  };
}

function nested(compiler: Compiler, node: BinaryNode, names: Names): Code {
  const counted = compiler.counted;
  const left = compiler.compile(node.left, names);
  const right = compiler.compile(node.right, names);
  switch (node.op) {
    case 'and':
      return (run) => {
        if (counted) step(run, node);
        return isTruthy(left(run)) && isTruthy(right(run));
      };
    case 'or':
      return (run) => {
        if (counted) step(run, node);
        return isTruthy(left(run)) || isTruthy(right(run));
      };
    case '+':
      return (run) => {
        if (counted) step(run, node);
        const a = left(run);
        const b = right(run);
        return typeof a === 'number' && typeof b === 'number' ? a + b : add(a, b, node);
      };
    case '-':
    case '*': {
      const times = node.op === '*';
      return (run) => {
        if (counted) step(run, node);
        const a = left(run);
        const b = right(run);
        if (typeof a === 'number' && typeof b === 'number') return times ? a * b : a - b;
        return arithmetic(node, a, b);
      };
    }
    case '<':
    case '<=':
    case '>':
    case '>=': {
      const op = node.op;
      return (run) => {
        if (counted) step(run, node);
        const a = left(run);
        const b = right(run);
        // NaN takes part in the general order (after every number), not in the operators'.
        if (typeof a === 'number' && typeof b === 'number' && a === a && b === b) return holds(op, a, b);
        return compare(node, a, b, op);
      };
    }
    default:
      return (run) => {
        if (counted) step(run, node);
        return combine(node, left(run), right(run), run);
      };
  }
}

type OrderOp = '<' | '<=' | '>' | '>=';

// Whether an order operator holds between two numbers that are not NaN.
function holds(op: OrderOp, a: number, b: number): boolean {
  switch (op) {
    case '<':
      return a < b;
    case '<=':
      return a <= b;
    case '>':
      return a > b;
    default:
      return a >= b;
  }
}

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
      return compare(node, a, b, node.op);
    case '+':
      return add(a, b, node);
    default:
      return arithmetic(node, a, b);
  }
}

function compare(node: BinaryNode, a: ComputedValue, b: ComputedValue, op: OrderOp): boolean {
  if (a === null || b === null) return false;
  const order = compareValues(a, b);
  if (order === undefined) return fail(`Can't compare ${nounOf(a)} with ${nounOf(b)}`, node);
  return holds(op, order, 0);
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
