import { formulaError, type FormulaError, type Span } from './formulaError';
import { accepts, typeNoun, type FormulaType } from './formulaType';
import { argumentType, countText, FUNCTIONS, functionInfo, type FunctionInfo } from './functionCatalog';
import { leftChain, type BinaryNode, type CallNode, type FormulaNode } from './syntax';

/** What the type checker knows of one property of the database: its id, name and formula type. */
export interface PropertyInfo {
  readonly id: string;
  readonly name: string;
  readonly type: FormulaType;
}

/** The outcome of checking a syntax tree: every error in the order found, the result type and the referenced property ids. */
export interface CheckResult {
  readonly errors: readonly FormulaError[];
  readonly type: FormulaType;
  readonly refs: readonly string[];
}

/** The functions whose second argument is evaluated once per list item, with `current` and `index`. */
export const PER_ITEM_FUNCTIONS: ReadonlySet<string> = new Set(['map', 'filter', 'find', 'findIndex', 'some', 'every']);

const LIST_RESULTS: Readonly<Record<string, FormulaType>> = {
  map: 'list',
  filter: 'list',
  find: 'any',
  findIndex: 'number',
  some: 'boolean',
  every: 'boolean',
};

type Scope = ReadonlyMap<string, FormulaType>;

// A database of thousands of properties is searched by name once per formula, so a long list
// is searched through an index built on first use. Property lists are readonly records, never
// changed in place; a list that changed length anyway is indexed again.
const INDEXED_FROM = 16;

interface NameIndex {
  readonly length: number;
  readonly exact: ReadonlyMap<string, { readonly name: string }>;
  lower: ReadonlyMap<string, { readonly name: string }> | null;
}

const nameIndexes = new WeakMap<readonly { readonly name: string }[], NameIndex>();

// The first item of each name, as a search from the start finds it.
function firstByKey<T extends { readonly name: string }>(items: readonly T[], key: (name: string) => string): Map<string, T> {
  const map = new Map<string, T>();
  for (const item of items) {
    const k = key(item.name);
    if (!map.has(k)) map.set(k, item);
  }
  return map;
}

/** Finds a property by exact name, then ignoring letter case. */
export function findByName<T extends { readonly name: string }>(items: readonly T[], name: string): T | undefined {
  if (items.length < INDEXED_FROM) {
    for (const item of items) if (item.name === name) return item;
    const lower = name.toLowerCase();
    return items.find((p) => p.name.toLowerCase() === lower);
  }
  let index = nameIndexes.get(items);
  if (!index || index.length !== items.length) {
    index = { length: items.length, exact: firstByKey(items, (n) => n), lower: null };
    nameIndexes.set(items, index);
  }
  const exact = index.exact.get(name);
  if (exact) return exact as T;
  index.lower ??= firstByKey(items, (n) => n.toLowerCase());
  return index.lower.get(name.toLowerCase()) as T | undefined;
}

function commonType(a: FormulaType, b: FormulaType): FormulaType {
  return a === b ? a : 'any';
}

class Checker {
  readonly errors: FormulaError[] = [];
  readonly refs = new Set<string>();

  constructor(private readonly props: readonly PropertyInfo[]) {}

  private error(message: string, span: Span): 'any' {
    this.errors.push(formulaError(message, span.from, span.to));
    return 'any';
  }

  check(node: FormulaNode, scope: Scope): FormulaType {
    switch (node.kind) {
      case 'number':
      case 'text':
      case 'boolean':
        return node.kind;
      case 'list':
        for (const item of node.items) this.check(item, scope);
        return 'list';
      case 'name':
        return this.name(node.name, node, scope);
      case 'unary': {
        const t = this.check(node.argument, scope);
        if (node.op === 'not') return 'boolean';
        return accepts('number', t) ? 'number' : this.error(`Can't negate ${typeNoun(t)}`, node);
      }
      case 'binary':
        return this.binary(node, scope);
      case 'conditional': {
        this.check(node.test, scope);
        return commonType(this.check(node.then, scope), this.check(node.else, scope));
      }
      case 'call':
        return this.call(node, scope);
      default: {
        const never: never = node;
        return never;
      }
    }
  }

  private name(name: string, span: Span, scope: Scope): FormulaType {
    const bound = scope.get(name);
    if (bound) return bound;
    if (name === 'current' || name === 'index') {
      return this.error(`"${name}" can only be used inside map(), filter() and similar functions`, span);
    }
    const lower = name.toLowerCase();
    const prop = this.props.find((p) => p.name.toLowerCase() === lower);
    if (prop) return this.error(`Unknown name "${name}". Did you mean prop("${prop.name}")?`, span);
    return this.error(`Unknown name "${name}"`, span);
  }

  private binary(top: BinaryNode, scope: Scope): FormulaType {
    const chain = leftChain(top);
    let type = this.check((chain[0] as BinaryNode).left, scope);
    for (const node of chain) type = this.operator(node, type, this.check(node.right, scope));
    return type;
  }

  private operator(node: BinaryNode, left: FormulaType, right: FormulaType): FormulaType {
    const known = (t: FormulaType) => t !== 'any' && t !== 'empty';
    switch (node.op) {
      case 'and':
      case 'or':
      case '==':
      case '!=':
        return 'boolean';
      case '<':
      case '<=':
      case '>':
      case '>=':
        if (known(left) && known(right) && left !== right) {
          return this.error(`Can't compare ${typeNoun(left)} with ${typeNoun(right)}`, node);
        }
        return 'boolean';
      case '+':
        if (left === 'text' || right === 'text') return 'text';
        if (left === 'date' || right === 'date') return this.error('Use dateAdd() to add time to a date', node);
        if (left === 'list' || right === 'list') return this.error('Use concat() to join lists', node);
        if (left === 'any' || right === 'any') return 'any';
        return 'number';
      default: {
        let ok = true;
        for (const [side, t] of [[node.left, left], [node.right, right]] as const) {
          if (accepts('number', t)) continue;
          const hint = t === 'date' ? ' (use dateSubtract() or dateBetween())' : '';
          this.error(`Can't use ${node.op} with ${typeNoun(t)}${hint}`, side);
          ok = false;
        }
        return ok ? 'number' : 'any';
      }
    }
  }

  private call(node: CallNode, scope: Scope): FormulaType {
    const f = functionInfo(node.name);
    if (!f) {
      this.checkAll(node.args, scope);
      const lower = node.name.toLowerCase();
      const near = FUNCTIONS.find((g) => g.name.toLowerCase() === lower);
      const hint = near ? `. Did you mean ${near.name}()?` : '';
      return this.error(`Unknown function ${node.name}()${hint}`, node.nameSpan);
    }
    const n = node.args.length;
    if (n < f.min || n > f.max) {
      // The count is reported before what the arguments hold: the editor shows the first error.
      const count = countText(f);
      this.error(`${f.name}() takes ${count} argument${count === '1' ? '' : 's'}, got ${n}: ${f.signature}`, node);
      this.checkAll(node.args, scope);
      return 'any';
    }
    if (f.name === 'prop') return this.prop(node, scope);
    if (f.name === 'let' || f.name === 'lets') return this.let(node, scope);
    if (PER_ITEM_FUNCTIONS.has(f.name)) return this.listFunction(node, scope);
    return this.plain(f, node, scope);
  }

  private checkAll(args: readonly FormulaNode[], scope: Scope): FormulaType[] {
    return args.map((a) => this.check(a, scope));
  }

  private prop(node: CallNode, scope: Scope): FormulaType {
    const [first, second] = node.args;
    if (node.method) {
      if (!first || !second || node.args.length !== 2) return this.error('prop() takes one property name, e.g. prop("Name")', node);
      this.check(first, scope);
      return second.kind === 'text' ? 'any' : this.error('prop() needs a property name in quotes', second);
    }
    if (!first || node.args.length !== 1) {
      this.error('prop() takes one property name, e.g. prop("Name")', node);
      this.checkAll(node.args, scope);
      return 'any';
    }
    if (first.kind !== 'text') {
      // Before the argument's own errors: prop(Price) is a missing pair of quotes first of all.
      this.error('prop() needs a property name in quotes, e.g. prop("Name")', first);
      this.check(first, scope);
      return 'any';
    }
    const prop = findByName(this.props, first.value);
    if (!prop) return this.error(`No property named "${first.value}"`, first);
    this.refs.add(prop.id);
    return prop.type;
  }

  private let(node: CallNode, scope: Scope): FormulaType {
    const args = node.args;
    const body = args[args.length - 1];
    if (!body || args.length % 2 === 0) {
      // Which arguments are names is unknown here, so they are not checked as expressions.
      return this.error(`${node.name}() needs name/value pairs followed by an expression`, node);
    }
    const inner = new Map(scope);
    for (let i = 0; i + 1 < args.length; i += 2) {
      const name = args[i] as FormulaNode;
      const t = this.check(args[i + 1] as FormulaNode, inner);
      if (name.kind === 'name') inner.set(name.name, t);
      else this.error('Variable names must be plain words, without quotes', name);
    }
    return this.check(body, inner);
  }

  private listFunction(node: CallNode, scope: Scope): FormulaType {
    const [list, body] = node.args as [FormulaNode, FormulaNode];
    const t = this.check(list, scope);
    if (!accepts('list', t)) this.error(`${node.name}() expects a list, got ${typeNoun(t)}`, list);
    const inner = new Map(scope);
    inner.set('current', 'any');
    inner.set('index', 'number');
    this.check(body, inner);
    return LIST_RESULTS[node.name] ?? 'any';
  }

  private plain(f: FunctionInfo, node: CallNode, scope: Scope): FormulaType {
    const types = this.checkAll(node.args, scope);
    types.forEach((t, i) => {
      const want = argumentType(f, i);
      if (accepts(want, t)) return;
      const position = node.args.length > 1 ? ` as argument ${i + 1}` : '';
      this.error(`${f.name}() expects ${typeNoun(want)}${position}, got ${typeNoun(t)}`, node.args[i] as FormulaNode);
    });
    if (f.name === 'if') return commonType(types[1] ?? 'any', types[2] ?? 'any');
    if (f.name === 'concat') return types.every((t) => t === 'text') ? 'text' : 'list';
    return f.result;
  }
}

/** Type-checks a syntax tree against the database's property information, collecting every error. */
export function typeCheck(ast: FormulaNode, props: readonly PropertyInfo[]): CheckResult {
  const checker = new Checker(props);
  const type = checker.check(ast, new Map());
  return { errors: checker.errors, type, refs: [...checker.refs] };
}
