import { isDateValue, isTruthy, valuesEqual, type ComputedValue, type RowRecord } from '../values';
import { asDateArg, asListArg, asNumberArg, asTextArg, spendDeep, type Builtin, type BuiltinCall } from './builtinCall';
import type { Code, Compiler, Names, PropertyReader } from './compile';
import { DATE_FUNCTIONS, UNIT_FUNCTIONS, unitNamed } from './dateFunctions';
import { argumentType, type FunctionInfo } from './functionCatalog';
import { LIST_FUNCTIONS } from './listFunctions';
import { NUMBER_FUNCTIONS } from './numberFunctions';
import { step } from './run';
import { isSteady } from './stepCost';
import type { CallNode, FormulaNode } from './syntax';
import { TEXT_FUNCTIONS } from './textFunctions';

// Comparing lists walks every nested item.
function deepEqual(a: ComputedValue, b: ComputedValue, call: BuiltinCall): boolean {
  spendDeep(a, call);
  spendDeep(b, call);
  return valuesEqual(a, b);
}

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

// The declared argument types that convert what they are given; any other takes it as it is.
type Conversion = 'number' | 'text' | 'list' | 'date' | null;

// One switch rather than a function per type: the call then always goes to the same place,
// and a value that already has the type passes without another call.
function converted(type: Conversion, v: ComputedValue, call: BuiltinCall, i: number): ComputedValue {
  switch (type) {
    case 'number':
      return typeof v === 'number' ? v : asNumberArg(v, call, i);
    case 'text':
      return typeof v === 'string' ? v : asTextArg(v, call, i);
    case 'list':
      return Array.isArray(v) ? v : asListArg(v, call, i);
    case 'date':
      return isDateValue(v) ? v : asDateArg(v, call, i);
    default:
      return v;
  }
}

type Literal = Extract<FormulaNode, { kind: 'number' | 'text' | 'boolean' }>;

const isLiteral = (arg: FormulaNode): arg is Literal => arg.kind === 'number' || arg.kind === 'text' || arg.kind === 'boolean';

function conversionOf(f: FunctionInfo, node: CallNode, i: number): Conversion {
  const type = argumentType(f, i);
  const arg = node.args[i] as FormulaNode;
  // A number literal passed as a number, or a text literal as text, converts to itself.
  if ((arg.kind === 'number' && type === 'number') || (arg.kind === 'text' && type === 'text')) return null;
  return type === 'number' || type === 'text' || type === 'list' || type === 'date' ? type : null;
}

// An argument where nothing is counted: a constant, or the reader of a stored value of the
// run's row, costs no call of its own.
interface Argument {
  readonly code: Code | null;
  readonly read: PropertyReader | null;
  readonly value: ComputedValue;
}

function argument(compiler: Compiler, arg: FormulaNode | undefined, names: Names): Argument {
  if (!arg) return { code: null, read: null, value: null };
  if (!compiler.counted && isLiteral(arg)) return { code: null, read: null, value: arg.value };
  const read = compiler.counted ? undefined : compiler.readerOf(arg);
  return read ? { code: null, read, value: null } : { code: compiler.compile(arg, names), read: null, value: null };
}

// A date function given its unit in quotes as its last argument: the unit is read once, here,
// and the arguments before it are passed straight to the function made for it.
function forUnit(f: FunctionInfo, node: CallNode, compiler: Compiler, names: Names): Code | undefined {
  const make = UNIT_FUNCTIONS[f.name];
  const last = node.args[node.args.length - 1];
  const unit = make && last?.kind === 'text' ? unitNamed(last.value) : undefined;
  if (!make || !unit || !last) return undefined;
  const impl = make(unit);
  const counted = compiler.counted;
  const before = node.args.length - 1;
  const { code: a, read: ra, value: ka } = argument(compiler, node.args[0], names);
  const { code: b, read: rb, value: kb } = argument(compiler, before > 1 ? node.args[1] : undefined, names);
  // Counted in its place like any argument; its value is already known.
  const unitCode = counted ? compiler.compile(last, names) : null;
  const ta = conversionOf(f, node, 0);
  const tb = before > 1 ? conversionOf(f, node, 1) : null;
  const name = f.name;
  return (run) => {
    if (counted) step(run, node);
    const x = a !== null ? a(run) : ra !== null ? ra(run.row as RowRecord) : ka;
    const y = b !== null ? b(run) : rb !== null ? rb(run.row as RowRecord) : kb;
    if (unitCode !== null) unitCode(run);
    run.name = name;
    run.current = node;
    return impl(ta === null ? x : converted(ta, x, run, 0), tb === null ? y : converted(tb, y, run, 1));
  };
}

const NO_ARGUMENTS: readonly ComputedValue[] = Object.freeze([]);

/** Compiles a call of a built-in function: its arguments computed in order, then converted to the declared types, then the call. */
export function compileBuiltin(f: FunctionInfo, node: CallNode, compiler: Compiler, names: Names): Code {
  const direct = forUnit(f, node, compiler, names);
  if (direct) return direct;
  const impl = BUILTINS[f.name];
  if (!impl) throw new Error(`No implementation for ${f.name}()`);
  const counted = compiler.counted;
  // Where nothing is counted, a literal argument is a constant in place of code to run.
  const args = node.args.map((a) => (!counted && isLiteral(a) ? null : compiler.compile(a, names)));
  const constants = node.args.map((a) => (isLiteral(a) ? a.value : null));
  const conversions = node.args.map((_, i) => conversionOf(f, node, i));
  const name = f.name;
  // Functions that never return text or a list have no result to keep within limits.
  const limits = !isSteady(name);
  const n = args.length;
  if (n === 0) {
    // Its own closure: the calls below then see only functions that take arguments.
    return (run) => {
      if (counted) step(run, node);
      run.name = name;
      run.current = node;
      const result = impl(NO_ARGUMENTS, run);
      return limits ? run.limited(result, node) : result;
    };
  }
  // The argument list is lent to the function and used again by the next call. A call made
  // while it is lent (the same formula computing another cell from inside an argument) finds
  // it taken and makes its own; one that failed midway leaves it for the next to replace.
  let spare: ComputedValue[] | null = new Array<ComputedValue>(n).fill(null);
  // The first three arguments are computed and converted through calls of their own: each
  // call then sees few kinds of argument, which the engine makes cheap.
  const [a0, a1, a2] = args;
  const [k0, k1, k2] = constants;
  const [t0 = null, t1 = null, t2 = null] = conversions;
  return (run) => {
    if (counted) step(run, node);
    const values = spare ?? new Array<ComputedValue>(n);
    spare = null;
    values[0] = a0 ? a0(run) : k0 ?? null;
    if (n > 1) values[1] = a1 ? a1(run) : k1 ?? null;
    if (n > 2) values[2] = a2 ? a2(run) : k2 ?? null;
    for (let i = 3; i < n; i++) {
      const a = args[i];
      values[i] = a ? a(run) : constants[i] ?? null;
    }
    run.name = name;
    run.current = node;
    if (t0 !== null) values[0] = converted(t0, values[0] as ComputedValue, run, 0);
    if (t1 !== null) values[1] = converted(t1, values[1] as ComputedValue, run, 1);
    if (t2 !== null) values[2] = converted(t2, values[2] as ComputedValue, run, 2);
    for (let i = 3; i < n; i++) {
      const type = conversions[i] ?? null;
      if (type !== null) values[i] = converted(type, values[i] as ComputedValue, run, i);
    }
    const result = impl(values, run);
    // Nothing of a finished call stays reachable through the list.
    for (let i = 0; i < n; i++) values[i] = null;
    spare = values;
    return limits ? run.limited(result, node) : result;
  };
}
