import { functionInfo } from './functionCatalog';
import { leftChain, type FormulaNode } from './syntax';
import { PER_ITEM_FUNCTIONS } from './typeCheck';

// Built-in functions whose call counts one step and nothing else: they never count work of
// their own and never return text or a list, whose size would be counted.
const STEADY_FUNCTIONS: ReadonlySet<string> = new Set([
  'not', 'empty', 'length', 'test', 'startsWith', 'endsWith',
  'toNumber', 'add', 'subtract', 'multiply', 'divide', 'mod', 'pow', 'abs', 'ceil', 'floor', 'round',
  'sqrt', 'cbrt', 'exp', 'ln', 'log10', 'log2', 'sign', 'min', 'max', 'sum', 'mean', 'median', 'pi', 'e',
  'now', 'today', 'minute', 'hour', 'day', 'date', 'week', 'month', 'year', 'dateAdd', 'dateSubtract',
  'dateBetween', 'dateRange', 'dateStart', 'dateEnd', 'timestamp', 'fromTimestamp', 'parseDate', 'startOf',
]);

/** Whether a built-in function's call counts exactly one step of its own (see fixedSteps). */
export function isSteady(name: string): boolean {
  return STEADY_FUNCTIONS.has(name);
}

const known = new WeakMap<FormulaNode, number | null>();

/**
 * The steps a node's evaluation counts when it is the same for every run: no loop, no
 * short-circuit, no work counted by size, both branches of a choice alike. A run that
 * completes counts exactly this many; one that fails midway never more. Undefined when the
 * count depends on the values.
 */
export function fixedSteps(node: FormulaNode): number | undefined {
  let steps = known.get(node);
  if (steps === undefined) {
    steps = measure(node);
    known.set(node, steps);
  }
  return steps ?? undefined;
}

const sum = (nodes: readonly FormulaNode[]): number | null => {
  let total = 0;
  for (const n of nodes) {
    const steps = fixedSteps(n);
    if (steps === undefined) return null;
    total += steps;
  }
  return total;
};

function measure(node: FormulaNode): number | null {
  switch (node.kind) {
    case 'number':
    case 'text':
    case 'boolean':
    case 'name':
      return 1;
    case 'list': {
      const items = sum(node.items);
      return items === null ? null : 1 + items;
    }
    case 'unary': {
      const argument = fixedSteps(node.argument);
      return argument === undefined ? null : 1 + argument;
    }
    case 'conditional':
      return choice(node.test, node.then, node.else);
    case 'binary': {
      // Down the left side in a loop, as a long chain of operators is compiled.
      const chain = leftChain(node);
      if (chain.some((b) => b.op === 'and' || b.op === 'or' || b.op === '==' || b.op === '!=')) return null;
      const operands = sum([(chain[0] as typeof node).left, ...chain.map((b) => b.right)]);
      return operands === null ? null : chain.length + operands;
    }
    case 'call':
      return call(node);
    default: {
      const never: never = node;
      return never;
    }
  }
}

function choice(test: FormulaNode, then: FormulaNode, otherwise: FormulaNode): number | null {
  const t = fixedSteps(test);
  const a = fixedSteps(then);
  return t === undefined || a === undefined || a !== fixedSteps(otherwise) ? null : 1 + t + a;
}

function call(node: Extract<FormulaNode, { kind: 'call' }>): number | null {
  const f = functionInfo(node.name);
  const args = node.args;
  if (!f || args.length < f.min || args.length > f.max) return null;
  switch (f.name) {
    case 'prop': {
      if (args.length !== (node.method ? 2 : 1)) return null;
      // prop("Name") counts the call and its name, nothing in between.
      if (!node.method && args[0]?.kind === 'text') return 2;
      const rest = sum(args);
      return rest === null ? null : 1 + rest;
    }
    case 'id': {
      const rest = sum(args);
      return rest === null ? null : 1 + rest;
    }
    case 'if':
      return choice(args[0] as FormulaNode, args[1] as FormulaNode, args[2] as FormulaNode);
    case 'let':
    case 'lets': {
      // The names are not evaluated; one that is not a plain word fails without a step.
      const values: FormulaNode[] = [];
      for (let i = 0; i + 1 < args.length; i += 2) {
        if (args[i]?.kind !== 'name') return null;
        values.push(args[i + 1] as FormulaNode);
      }
      const rest = sum([...values, args[args.length - 1] as FormulaNode]);
      return rest === null ? null : 1 + rest;
    }
  }
  if (PER_ITEM_FUNCTIONS.has(f.name) || !STEADY_FUNCTIONS.has(f.name)) return null;
  const rest = sum(args);
  return rest === null ? null : 1 + rest;
}
