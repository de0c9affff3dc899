import { compareValues, isList, isTruthy, valuesEqual, valueTextWithin, type ComputedValue, type PageValue } from '../values';
import {
  asDateArg,
  asListArg,
  asNumberArg,
  asTextArg,
  LIST_TOO_LONG,
  MAX_ITEMS,
  MAX_TEXT,
  nounOf,
  spendDeep,
  TOO_LONG,
  TOO_SLOW,
  type Builtin,
  type BuiltinCall,
} from './builtinCall';
import { DATE_FUNCTIONS } from './dateFunctions';
import { fail, FormulaFailure, TOO_DEEP, type FormulaError, type Span } from './formulaError';
import { argumentType, functionInfo } from './functionCatalog';
import { LIST_FUNCTIONS } from './listFunctions';
import { NUMBER_FUNCTIONS } from './numberFunctions';
import type { StepBudget } from './pattern/machine';
import { leftChain, type BinaryNode, type BinaryOp, type CallNode, type FormulaNode } from './syntax';
import { TEXT_FUNCTIONS } from './textFunctions';
import { PER_ITEM_FUNCTIONS } from './typeCheck';

/** What evaluation needs from outside: the current row, the fixed instant and a property lookup. */
export interface EvaluationContext {
  readonly rowId: string;
  readonly now: number;
  /** The value of a named property of a row, or undefined when the row has no such property. */
  readonly lookup: (rowId: string, propertyName: string) => ComputedValue | undefined;
}

/** The value of a formula, or the formula error that stopped it. */
export type EvaluationResult = { readonly value: ComputedValue } | { readonly error: FormulaError };

/** Node evaluations allowed per formula cell. */
export const STEP_LIMIT = 200_000;

/** Pattern-matching steps allowed per formula cell (see the pattern matcher). */
export const PATTERN_STEP_LIMIT = 2_000_000;

/**
 * Nested node evaluations allowed at once, counted across the formulas of other cells that a
 * formula reads, so a long chain of references ends in an error instead of a stack overflow.
 * It is well above the deepest tree the parser accepts, so one cell alone never reaches it.
 */
export const MAX_EVALUATION_DEPTH = 1000;

const BUILTINS: Readonly<Record<string, Builtin>> = {
  ...TEXT_FUNCTIONS,
  ...NUMBER_FUNCTIONS,
  ...LIST_FUNCTIONS,
  ...DATE_FUNCTIONS,
  not: ([v = null]) => !isTruthy(v),
  empty: ([v = null]) => !isTruthy(v),
  equal: ([a = null, b = null], call) => deepEqual(a, b, call),
  unequal: ([a = null, b = null], call) => !deepEqual(a, b, call),
};

// Comparing lists walks every nested item.
function deepEqual(a: ComputedValue, b: ComputedValue, call: BuiltinCall): boolean {
  spendDeep(a, call);
  spendDeep(b, call);
  return valuesEqual(a, b);
}

// Functions whose result is an item they were given, not a list or text they built.
const PICKERS: ReadonlySet<string> = new Set(['at', 'first', 'last', 'find']);

// Text results cost one step per this many characters, so that building long texts over and
// over ends at the step limit.
const CHARACTERS_PER_STEP = 100;

/** The error of evaluations nested past the limit; one object, so the computer can tell it from the parser's. */
export const EVALUATION_TOO_DEEP: FormulaError = Object.freeze({ message: TOO_DEEP, span: { from: 0, to: 0 } });

let depth = 0;

type Scope = ReadonlyMap<string, ComputedValue>;

const NO_NAMES: Scope = new Map();

function asOperand(v: ComputedValue): number | undefined {
  if (typeof v === 'number') return v;
  if (typeof v === 'boolean') return v ? 1 : 0;
  return undefined;
}

class Evaluation implements BuiltinCall {
  private steps = 0;
  readonly patternBudget: StepBudget = { left: PATTERN_STEP_LIMIT };
  readonly now: number;
  // The call a built-in function is running for; built-ins never evaluate, so one at a time.
  name = '';
  private current: CallNode | null = null;

  constructor(private readonly context: EvaluationContext) {
    this.now = context.now;
  }

  fail(message: string, argument?: number): never {
    const node = this.current as CallNode;
    return fail(message, (argument === undefined ? node : node.args[argument]) ?? node);
  }

  spend(units: number): void {
    this.steps += units;
    if (this.steps > STEP_LIMIT) fail(TOO_SLOW, this.current ?? { from: 0, to: 0 });
  }

  // Every function's result keeps to the list and text limits, and what it built is paid for.
  private limited(result: ComputedValue, node: CallNode): ComputedValue {
    if (typeof result === 'string') {
      if (result.length > MAX_TEXT) fail(TOO_LONG, node);
      if (!PICKERS.has(node.name)) this.spendAt(Math.ceil(result.length / CHARACTERS_PER_STEP), node);
    } else if (isList(result)) {
      if (result.length > MAX_ITEMS) fail(LIST_TOO_LONG, node);
      if (!PICKERS.has(node.name)) this.spendAt(result.length, node);
    }
    return result;
  }

  private spendAt(units: number, node: Span): void {
    this.steps += units;
    if (this.steps > STEP_LIMIT) fail(TOO_SLOW, node);
  }

  evaluate(node: FormulaNode, scope: Scope): ComputedValue {
    if (++this.steps > STEP_LIMIT) fail(TOO_SLOW, node);
    if (++depth > MAX_EVALUATION_DEPTH) throw new FormulaFailure(EVALUATION_TOO_DEEP);
    const value = this.node(node, scope);
    depth--;
    return value;
  }

  private node(node: FormulaNode, scope: Scope): ComputedValue {
    switch (node.kind) {
      case 'number':
      case 'text':
      case 'boolean':
        return node.value;
      case 'list':
        return node.items.map((item) => this.evaluate(item, scope));
      case 'name': {
        const v = scope.get(node.name);
        return v !== undefined ? v : fail(`Unknown name "${node.name}"`, node);
      }
      case 'unary': {
        const v = this.evaluate(node.argument, scope);
        if (node.op === 'not') return !isTruthy(v);
        if (v === null) return null;
        return typeof v === 'number' ? -v : fail(`Can't negate ${nounOf(v)}`, node);
      }
      case 'conditional':
        return isTruthy(this.evaluate(node.test, scope)) ? this.evaluate(node.then, scope) : this.evaluate(node.else, scope);
      case 'binary':
        return this.binary(node, scope);
      case 'call':
        return this.call(node, scope);
      default: {
        const never: never = node;
        return never;
      }
    }
  }

  private binary(top: BinaryNode, scope: Scope): ComputedValue {
    const chain = leftChain(top);
    let value = this.evaluate((chain[0] as BinaryNode).left, scope);
    for (let i = 0; i < chain.length; i++) {
      const node = chain[i] as BinaryNode;
      // The top node was counted by evaluate(); the ones below it are counted here.
      if (i < chain.length - 1 && ++this.steps > STEP_LIMIT) fail(TOO_SLOW, node);
      value = this.operator(node, value, scope);
    }
    return value;
  }

  private operator(node: BinaryNode, a: ComputedValue, scope: Scope): ComputedValue {
    if (node.op === 'and') return isTruthy(a) && isTruthy(this.evaluate(node.right, scope));
    if (node.op === 'or') return isTruthy(a) || isTruthy(this.evaluate(node.right, scope));
    const b = this.evaluate(node.right, scope);
    switch (node.op) {
      case '==':
      case '!=':
        if (isList(a) || isList(b)) {
          const at = { spend: (units: number) => this.spendAt(units, node) };
          spendDeep(a, at);
          spendDeep(b, at);
        }
        return valuesEqual(a, b) === (node.op === '==');
      case '<':
      case '<=':
      case '>':
      case '>=': {
        if (a === null || b === null) return false;
        const order = compareValues(a, b);
        if (order === undefined) return fail(`Can't compare ${nounOf(a)} with ${nounOf(b)}`, node);
        return node.op === '<' ? order < 0 : node.op === '<=' ? order <= 0 : node.op === '>' ? order > 0 : order >= 0;
      }
      case '+':
        return this.add(a, b, node);
      default:
        return arithmetic(node.op, a, b, node);
    }
  }

  private add(a: ComputedValue, b: ComputedValue, node: Span): ComputedValue {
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

  private call(node: CallNode, scope: Scope): ComputedValue {
    const f = functionInfo(node.name);
    if (!f) return fail(`Unknown function ${node.name}()`, node.nameSpan);
    if (node.args.length < f.min || node.args.length > f.max) return fail(`Wrong number of arguments: ${f.signature}`, node);
    switch (f.name) {
      case 'prop':
        if (node.args.length !== (node.method ? 2 : 1)) return fail('prop() takes one property name, e.g. prop("Name")', node);
        return node.method ? this.relatedProp(node, scope) : this.prop(node, scope);
      case 'id':
        return this.id(node, scope);
      case 'if':
        return this.evaluate(node.args[isTruthy(this.arg(node, 0, scope)) ? 1 : 2] as FormulaNode, scope);
      case 'ifs':
        return this.ifs(node, scope);
      case 'and':
        return node.args.every((a) => isTruthy(this.evaluate(a, scope)));
      case 'or':
        return node.args.some((a) => isTruthy(this.evaluate(a, scope)));
      case 'let':
      case 'lets':
        return this.let(node, scope);
    }
    if (PER_ITEM_FUNCTIONS.has(f.name)) return this.limited(this.eachItem(node, scope), node);
    const values = node.args.map((a) => this.evaluate(a, scope));
    this.name = f.name;
    this.current = node;
    for (let i = 0; i < values.length; i++) values[i] = convert(values[i] ?? null, argumentType(f, i), this, i);
    const impl = BUILTINS[f.name];
    if (!impl) throw new Error(`No implementation for ${f.name}()`);
    return this.limited(impl(values, this), node);
  }

  private arg(node: CallNode, i: number, scope: Scope): ComputedValue {
    return this.evaluate(node.args[i] as FormulaNode, scope);
  }

  private propertyName(node: CallNode, i: number, scope: Scope): string {
    const v = this.arg(node, i, scope);
    return typeof v === 'string' ? v : fail('prop() needs a property name in quotes', node.args[i] as FormulaNode);
  }

  private prop(node: CallNode, scope: Scope): ComputedValue {
    const name = this.propertyName(node, 0, scope);
    const v = this.context.lookup(this.context.rowId, name);
    return v !== undefined ? v : fail(`No property named "${name}"`, node.args[0] as FormulaNode);
  }

  private relatedProp(node: CallNode, scope: Scope): ComputedValue {
    const receiver = this.arg(node, 0, scope);
    const pages = isList(receiver) ? receiver : [receiver];
    for (const p of pages) {
      if (typeof p !== 'object' || p === null || isList(p) || p.kind !== 'page') {
        fail(`.prop() works on pages from a relation, got ${nounOf(p)}`, node.args[0] as FormulaNode);
      }
    }
    const name = this.propertyName(node, 1, scope);
    const values = (pages as PageValue[]).map((page) => {
      const v = this.context.lookup(page.id, name);
      return v !== undefined ? v : fail(`"${page.title || 'Untitled'}" has no property named "${name}"`, node);
    });
    return isList(receiver) ? values : (values[0] ?? null);
  }

  private id(node: CallNode, scope: Scope): ComputedValue {
    if (node.args.length === 0) return this.context.rowId;
    const v = this.arg(node, 0, scope);
    if (typeof v === 'object' && v !== null && !isList(v) && v.kind === 'page') return v.id;
    return fail('id() expects a page', node.args[0] as FormulaNode);
  }

  private ifs(node: CallNode, scope: Scope): ComputedValue {
    const n = node.args.length;
    for (let i = 0; i + 1 < n; i += 2) if (isTruthy(this.arg(node, i, scope))) return this.arg(node, i + 1, scope);
    return n % 2 === 1 ? this.arg(node, n - 1, scope) : null;
  }

  private let(node: CallNode, scope: Scope): ComputedValue {
    const inner = new Map(scope);
    const last = node.args.length - 1;
    for (let i = 0; i < last; i += 2) {
      const name = node.args[i] as FormulaNode;
      if (name.kind !== 'name') fail('Variable names must be plain words', name);
      inner.set(name.name, this.arg(node, i + 1, inner));
    }
    return this.arg(node, last, inner);
  }

  private eachItem(node: CallNode, scope: Scope): ComputedValue {
    const list = this.arg(node, 0, scope);
    if (list !== null && !isList(list)) fail(`${node.name}() expects a list, got ${nounOf(list)}`, node.args[0] as FormulaNode);
    const items = list ?? [];
    const body = node.args[1] as FormulaNode;
    const inner = new Map(scope);
    const test = (item: ComputedValue, index: number): ComputedValue => {
      inner.set('current', item);
      inner.set('index', index);
      return this.evaluate(body, inner);
    };
    switch (node.name) {
      case 'map':
        return items.map(test);
      case 'filter':
        return items.filter((item, i) => isTruthy(test(item, i)));
      case 'find':
        return items.find((item, i) => isTruthy(test(item, i))) ?? null;
      case 'findIndex':
        return items.findIndex((item, i) => isTruthy(test(item, i)));
      case 'some':
        return items.some((item, i) => isTruthy(test(item, i)));
      default:
        return items.every((item, i) => isTruthy(test(item, i)));
    }
  }
}

function convert(v: ComputedValue, type: string, call: BuiltinCall, i: number): ComputedValue {
  switch (type) {
    case 'number':
      return asNumberArg(v, call, i);
    case 'text':
      return asTextArg(v, call, i);
    case 'list':
      return asListArg(v, call, i);
    case 'date':
      return asDateArg(v, call, i);
    default:
      return v;
  }
}

function arithmetic(op: BinaryOp, a: ComputedValue, b: ComputedValue, node: BinaryNode): ComputedValue {
  if (a === null || b === null) return null;
  const x = asOperand(a);
  const y = asOperand(b);
  if (x === undefined) return fail(`Can't use ${op} with ${nounOf(a)}`, node.left);
  if (y === undefined) return fail(`Can't use ${op} with ${nounOf(b)}`, node.right);
  switch (op) {
    case '-':
      return x - y;
    case '*':
      return x * y;
    case '/':
      return y === 0 ? fail('Division by zero', node) : x / y;
    case '%':
      return x % y;
    case '^':
      return x ** y;
    default:
      throw new Error(`Not an arithmetic operator: ${op}`);
  }
}

/** Evaluates a syntax tree for one row; formula errors come back as values, never thrown. */
export function evaluateFormula(ast: FormulaNode, context: EvaluationContext): EvaluationResult {
  const outer = depth;
  try {
    return { value: new Evaluation(context).evaluate(ast, NO_NAMES) };
  } catch (e) {
    if (e instanceof FormulaFailure) return { error: e.error };
    throw e;
  } finally {
    depth = outer;
  }
}
