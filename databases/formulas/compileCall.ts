import { isList, isTruthy, valuesEqual, type ComputedValue, type PageValue, type RowRecord } from '../values';
import { asDateArg, asListArg, asNumberArg, asTextArg, nounOf, spendDeep, type Builtin, type BuiltinCall } from './builtinCall';
import type { Code, Compiler, Names } from './compile';
import { DATE_FUNCTIONS } from './dateFunctions';
import { fail } from './formulaError';
import { argumentType, functionInfo, type FunctionInfo } from './functionCatalog';
import { LIST_FUNCTIONS } from './listFunctions';
import { NUMBER_FUNCTIONS } from './numberFunctions';
import { step, steps, type Run } from './run';
import type { CallNode, FormulaNode } from './syntax';
import { TEXT_FUNCTIONS } from './textFunctions';
import { PER_ITEM_FUNCTIONS } from './typeCheck';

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

type Convert = (v: ComputedValue, call: BuiltinCall, i: number) => ComputedValue;

const CONVERSIONS: Readonly<Record<string, Convert>> = {
  number: asNumberArg,
  text: asTextArg,
  list: asListArg,
  date: asDateArg,
};

const failing = (message: string, at: { readonly from: number; readonly to: number }): Code => () => fail(message, at);

/** Compiles a call: the special forms evaluate their own arguments, every other function gets them evaluated and converted. */
export function compileCall(compiler: Compiler, node: CallNode, names: Names): Code {
  const f = functionInfo(node.name);
  if (!f) return failing(`Unknown function ${node.name}()`, node.nameSpan);
  if (node.args.length < f.min || node.args.length > f.max) return failing(`Wrong number of arguments: ${f.signature}`, node);
  const args = (list: readonly FormulaNode[] = node.args) => list.map((a) => compiler.compile(a, names));
  switch (f.name) {
    case 'prop':
      if (node.args.length !== (node.method ? 2 : 1)) return failing('prop() takes one property name, e.g. prop("Name")', node);
      return node.method ? relatedProp(node, args()) : prop(compiler, node, args());
    case 'id':
      return id(node, args());
    case 'if': {
      const [test, then, otherwise] = args() as [Code, Code, Code];
      return (run) => {
        step(run, node);
        return isTruthy(test(run)) ? then(run) : otherwise(run);
      };
    }
    case 'ifs':
      return ifs(node, args());
    case 'and':
    case 'or': {
      const all = args();
      const wanted = f.name === 'or';
      return (run) => {
        step(run, node);
        for (const a of all) if (isTruthy(a(run)) === wanted) return wanted;
        return !wanted;
      };
    }
    case 'let':
    case 'lets':
      return bind(compiler, node, names);
  }
  if (PER_ITEM_FUNCTIONS.has(f.name)) return eachItem(compiler, node, names);
  return builtin(f, node, args());
}

// A number literal passed as a number, or a text literal as text, converts to itself.
function convertsToItself(arg: FormulaNode | undefined, type: string): boolean {
  return (arg?.kind === 'number' && type === 'number') || (arg?.kind === 'text' && type === 'text');
}

const NO_ARGUMENTS: readonly ComputedValue[] = Object.freeze([]);

function builtin(f: FunctionInfo, node: CallNode, args: readonly Code[]): Code {
  const impl = BUILTINS[f.name];
  if (!impl) throw new Error(`No implementation for ${f.name}()`);
  const conversions = args.map((_, i) => {
    const type = argumentType(f, i);
    return convertsToItself(node.args[i], type) ? undefined : CONVERSIONS[type];
  });
  const name = f.name;
  const n = args.length;
  if (n === 0) {
    // Its own closure: the calls below then see only functions that take arguments.
    return (run) => {
      step(run, node);
      run.name = name;
      run.current = node;
      return run.limited(impl(NO_ARGUMENTS, run), node);
    };
  }
  // The argument list is lent to the function and used again by the next call. A call made
  // while it is lent (the same formula computing another cell from inside an argument) finds
  // it taken and makes its own; one that failed midway leaves it for the next to replace.
  let spare: ComputedValue[] | null = new Array<ComputedValue>(n).fill(null);
  // The first three arguments are computed and converted through calls of their own: each
  // call then sees few kinds of argument, which the engine makes cheap.
  const [a0, a1, a2] = args as [Code, Code | undefined, Code | undefined];
  const [c0, c1, c2] = conversions;
  return (run) => {
    step(run, node);
    const values = spare ?? new Array<ComputedValue>(n);
    spare = null;
    values[0] = a0(run);
    if (a1) values[1] = a1(run);
    if (a2) values[2] = a2(run);
    for (let i = 3; i < n; i++) values[i] = (args[i] as Code)(run);
    run.name = name;
    run.current = node;
    if (c0) values[0] = c0(values[0] as ComputedValue, run, 0);
    if (c1) values[1] = c1(values[1] as ComputedValue, run, 1);
    if (c2) values[2] = c2(values[2] as ComputedValue, run, 2);
    for (let i = 3; i < n; i++) {
      const convert = conversions[i];
      if (convert) values[i] = convert(values[i] as ComputedValue, run, i);
    }
    const result = impl(values, run);
    // Nothing of a finished call stays reachable through the list.
    for (let i = 0; i < n; i++) values[i] = null;
    spare = values;
    return run.limited(result, node);
  };
}

function propertyName(run: Run, code: Code, at: FormulaNode): string {
  const v = code(run);
  return typeof v === 'string' ? v : fail('prop() needs a property name in quotes', at);
}

function prop(compiler: Compiler, node: CallNode, [nameCode]: readonly Code[]): Code {
  const at = node.args[0] as FormulaNode;
  if (at.kind === 'text') {
    // The usual form, prop("Name"): the name needs no evaluating, only its step counted.
    const name = at.value;
    const read = compiler.readProperty?.(name);
    if (read) {
      return (run) => {
        steps(run, node, at);
        return read(run.row as RowRecord);
      };
    }
    return (run) => {
      step(run, node);
      step(run, at);
      const v = run.context.lookup(run.context.rowId, name);
      return v !== undefined ? v : fail(`No property named "${name}"`, at);
    };
  }
  return (run) => {
    step(run, node);
    const name = propertyName(run, nameCode as Code, at);
    const v = run.context.lookup(run.context.rowId, name);
    return v !== undefined ? v : fail(`No property named "${name}"`, at);
  };
}

function relatedProp(node: CallNode, [receiverCode, nameCode]: readonly Code[]): Code {
  const at = node.args[0] as FormulaNode;
  return (run) => {
    step(run, node);
    const receiver = (receiverCode as Code)(run);
    const pages = isList(receiver) ? receiver : [receiver];
    for (const p of pages) {
      if (typeof p !== 'object' || p === null || isList(p) || p.kind !== 'page') fail(`.prop() works on pages from a relation, got ${nounOf(p)}`, at);
    }
    const name = propertyName(run, nameCode as Code, node.args[1] as FormulaNode);
    const values = (pages as PageValue[]).map((page) => {
      const v = run.context.lookup(page.id, name);
      return v !== undefined ? v : fail(`"${page.title || 'Untitled'}" has no property named "${name}"`, node);
    });
    return isList(receiver) ? values : (values[0] ?? null);
  };
}

function id(node: CallNode, [pageCode]: readonly Code[]): Code {
  return (run) => {
    step(run, node);
    if (!pageCode) return run.context.rowId;
    const v = pageCode(run);
    if (typeof v === 'object' && v !== null && !isList(v) && v.kind === 'page') return v.id;
    return fail('id() expects a page', node.args[0] as FormulaNode);
  };
}

function ifs(node: CallNode, args: readonly Code[]): Code {
  const n = args.length;
  return (run) => {
    step(run, node);
    for (let i = 0; i + 1 < n; i += 2) if (isTruthy((args[i] as Code)(run))) return (args[i + 1] as Code)(run);
    return n % 2 === 1 ? (args[n - 1] as Code)(run) : null;
  };
}

// Pairs are bound in order, each value computed in the scope built so far; a name that is not
// a plain word fails when its pair is reached.
function bind(compiler: Compiler, node: CallNode, names: Names): Code {
  const last = node.args.length - 1;
  const pairs: { readonly slot: number; readonly value: Code }[] = [];
  let scope = names;
  for (let i = 0; i < last; i += 2) {
    const name = node.args[i] as FormulaNode;
    if (name.kind !== 'name') {
      pairs.push({ slot: -1, value: failing('Variable names must be plain words', name) });
      continue;
    }
    const value = compiler.compile(node.args[i + 1] as FormulaNode, scope);
    const slot = compiler.slot();
    scope = new Map(scope).set(name.name, slot);
    pairs.push({ slot, value });
  }
  const body = compiler.compile(node.args[last] as FormulaNode, scope);
  return (run) => {
    step(run, node);
    for (const pair of pairs) {
      const v = pair.value(run);
      run.slots[pair.slot] = v;
    }
    return body(run);
  };
}

function eachItem(compiler: Compiler, node: CallNode, names: Names): Code {
  const list = compiler.compile(node.args[0] as FormulaNode, names);
  const current = compiler.slot();
  const index = compiler.slot();
  const body = compiler.compile(node.args[1] as FormulaNode, new Map(names).set('current', current).set('index', index));
  const at = node.args[0] as FormulaNode;
  const each = EACH[node.name] ?? EACH.every;
  return (run) => {
    step(run, node);
    const v = list(run);
    if (v !== null && !isList(v)) fail(`${node.name}() expects a list, got ${nounOf(v)}`, at);
    const test = (item: ComputedValue, i: number): ComputedValue => {
      run.slots[current] = item;
      run.slots[index] = i;
      return body(run);
    };
    return run.limited((each as Each)(v ?? [], test), node);
  };
}

type Each = (items: readonly ComputedValue[], test: (item: ComputedValue, i: number) => ComputedValue) => ComputedValue;

const EACH: Readonly<Record<string, Each>> = {
  map: (items, test) => items.map(test),
  filter: (items, test) => items.filter((item, i) => isTruthy(test(item, i))),
  find: (items, test) => items.find((item, i) => isTruthy(test(item, i))) ?? null,
  findIndex: (items, test) => items.findIndex((item, i) => isTruthy(test(item, i))),
  some: (items, test) => items.some((item, i) => isTruthy(test(item, i))),
  every: (items, test) => items.every((item, i) => isTruthy(test(item, i))),
};
