import { isList, isTruthy, type ComputedValue, type PageValue, type RowRecord } from '../values';
import { nounOf } from './builtinCall';
import type { Code, Compiler, Names } from './compile';
import { compileBuiltin } from './compileBuiltin';
import { fail } from './formulaError';
import { functionInfo } from './functionCatalog';
import { step, steps, type Run } from './run';
import type { CallNode, FormulaNode } from './syntax';
import { PER_ITEM_FUNCTIONS } from './typeCheck';

const failing = (message: string, at: { readonly from: number; readonly to: number }): Code => () => fail(message, at);

/** Compiles a call: the special forms evaluate their own arguments, every other function gets them evaluated and converted. */
export function compileCall(compiler: Compiler, node: CallNode, names: Names): Code {
  const f = functionInfo(node.name);
  if (!f) return failing(`Unknown function ${node.name}()`, node.nameSpan);
  if (node.args.length < f.min || node.args.length > f.max) return failing(`Wrong number of arguments: ${f.signature}`, node);
  const args = (list: readonly FormulaNode[] = node.args) => list.map((a) => compiler.compile(a, names));
  const counted = compiler.counted;
  switch (f.name) {
    case 'prop':
      if (node.args.length !== (node.method ? 2 : 1)) return failing('prop() takes one property name, e.g. prop("Name")', node);
      return node.method ? relatedProp(node, args(), counted) : prop(compiler, node, args());
    case 'id':
      return id(node, args(), counted);
    case 'if': {
      const [test, then, otherwise] = node.args as [FormulaNode, FormulaNode, FormulaNode];
      return compiler.choice(node, test, then, otherwise, names);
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
  return compileBuiltin(f, node, compiler, names);
}

function propertyName(run: Run, code: Code, at: FormulaNode): string {
  const v = code(run);
  return typeof v === 'string' ? v : fail('prop() needs a property name in quotes', at);
}

function prop(compiler: Compiler, node: CallNode, [nameCode]: readonly Code[]): Code {
  const at = node.args[0] as FormulaNode;
  const counted = compiler.counted;
  if (at.kind === 'text') {
    // The usual form, prop("Name"): the name needs no evaluating, only its step counted.
    const name = at.value;
    const read = compiler.readerOf(node);
    if (read) {
      if (!counted) return (run) => read(run.row as RowRecord);
      return (run) => {
        steps(run, node, at);
        return read(run.row as RowRecord);
      };
    }
    return (run) => {
      if (counted) steps(run, node, at);
      const v = run.context.lookup(run.context.rowId, name);
      return v !== undefined ? v : fail(`No property named "${name}"`, at);
    };
  }
  return (run) => {
    if (counted) step(run, node);
    const name = propertyName(run, nameCode as Code, at);
    const v = run.context.lookup(run.context.rowId, name);
    return v !== undefined ? v : fail(`No property named "${name}"`, at);
  };
}

function relatedProp(node: CallNode, [receiverCode, nameCode]: readonly Code[], counted: boolean): Code {
  const at = node.args[0] as FormulaNode;
  return (run) => {
    if (counted) step(run, node);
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

function id(node: CallNode, [pageCode]: readonly Code[], counted: boolean): Code {
  return (run) => {
    if (counted) step(run, node);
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
  const counted = compiler.counted;
  return (run) => {
    if (counted) step(run, node);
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
