import { fail, FormulaFailure, TOO_DEEP, type FormulaError, type Span } from './formulaError';
import type { BinaryOp, CallNode, FormulaNode } from './syntax';
import { tokenize, type Token } from './tokenize';

/** A syntax tree, or the single error that stopped parsing. */
export type ParseResult = { readonly ast: FormulaNode } | { readonly error: FormulaError };

/**
 * How deeply parentheses, calls, lists, conditionals, signs and powers may nest: checking and
 * evaluating recurse into them on the interface thread, whose stack is shared with the cells a
 * formula reads. Chains of binary operators do not count: they are walked without recursion.
 */
export const MAX_TREE_DEPTH = 200;

const LEVELS: readonly (readonly string[])[] = [
  ['or', '||'],
  ['and', '&&'],
  ['==', '!='],
  ['<', '<=', '>', '>='],
  ['+', '-'],
  ['*', '/', '%'],
];

function binaryOp(text: string): BinaryOp {
  if (text === '||') return 'or';
  if (text === '&&') return 'and';
  return text as BinaryOp;
}

class Parser {
  private pos = 0;
  private depth = 0;

  constructor(
    private readonly tokens: readonly Token[],
    private readonly length: number,
  ) {}

  parseAll(): FormulaNode {
    if (this.tokens.length === 0) fail('Formula is empty', { from: 0, to: 0 });
    const ast = this.expression();
    const rest = this.peek();
    if (rest) fail(rest.text === ')' ? 'Unmatched ")"' : `Unexpected "${rest.text}"`, rest);
    return ast;
  }

  private peek(offset = 0): Token | undefined {
    return this.tokens[this.pos + offset];
  }

  private isOp(text: string, offset = 0): boolean {
    const t = this.peek(offset);
    return t !== undefined && t.kind === 'op' && t.text === text;
  }

  private next(): Token {
    const t = this.peek();
    if (!t) fail('Formula ends unexpectedly', this.end());
    this.pos++;
    return t;
  }

  private end(): Span {
    return { from: this.length, to: this.length };
  }

  private expect(text: string, what: string): Token {
    const t = this.peek();
    if (!t) fail(`Missing ${what}`, this.end());
    if (t.kind !== 'op' || t.text !== text) {
      if (t.text === '=') fail('Use == to compare values', t);
      fail(`Expected ${what} but found "${t.text}"`, t);
    }
    this.pos++;
    return t;
  }

  private enter(at: Span): void {
    if (++this.depth > MAX_TREE_DEPTH) fail(TOO_DEEP, at);
  }

  private expression(): FormulaNode {
    this.enter(this.peek() ?? this.end());
    const test = this.binary(0);
    let node = test;
    if (this.isOp('?')) {
      this.pos++;
      const then = this.expression();
      this.expect(':', '":" in a ? : expression');
      const otherwise = this.expression();
      node = { kind: 'conditional', test, then, else: otherwise, from: test.from, to: otherwise.to };
    }
    this.depth--;
    return node;
  }

  private binary(level: number): FormulaNode {
    const ops = LEVELS[level];
    if (!ops) return this.prefix();
    let left = this.binary(level + 1);
    for (;;) {
      const t = this.peek();
      // "or" and "and" are words; every other operator is an operator token.
      if (!t || !ops.includes(t.text) || (t.kind === 'ident') !== (t.text === 'or' || t.text === 'and')) break;
      this.pos++;
      const right = this.binary(level + 1);
      left = { kind: 'binary', op: binaryOp(t.text), left, right, from: left.from, to: right.to };
    }
    return left;
  }

  private prefix(): FormulaNode {
    const t = this.peek();
    const isNot = t !== undefined && t.kind === 'ident' && t.text === 'not' && !this.isOp('(', 1);
    if (t && (isNot || this.isOp('-') || this.isOp('!'))) {
      this.enter(t);
      this.pos++;
      const argument = this.prefix();
      this.depth--;
      return { kind: 'unary', op: t.text === '-' ? '-' : 'not', argument, from: t.from, to: argument.to };
    }
    return this.power();
  }

  private power(): FormulaNode {
    const base = this.postfix();
    if (!this.isOp('^')) return base;
    const caret = this.next();
    this.enter(caret);
    // The exponent may carry a sign ("2 ^ -1"); it binds tighter than the sign in front of the base.
    const exponent = this.prefix();
    this.depth--;
    return { kind: 'binary', op: '^', left: base, right: exponent, from: base.from, to: exponent.to };
  }

  private postfix(): FormulaNode {
    let node = this.primary();
    const outer = this.depth;
    while (this.isOp('.')) {
      const dot = this.next();
      const name = this.peek();
      if (!name || name.kind !== 'ident') fail('Expected a function name after "."', name ?? { from: dot.from, to: dot.to });
      // Each method call wraps the calls before it.
      this.enter(name);
      this.pos++;
      let args: FormulaNode[] = [node];
      let to = name.to;
      if (this.isOp('(')) {
        this.pos++;
        args = args.concat(this.items(')'));
        to = this.expect(')', 'closing ")"').to;
      }
      node = call(name, args, true, node.from, to);
    }
    this.depth = outer;
    const eq = this.peek();
    if (eq && eq.kind === 'op' && eq.text === '=') fail('Use == to compare values', eq);
    return node;
  }

  private items(close: string): FormulaNode[] {
    const items: FormulaNode[] = [];
    if (this.isOp(close)) return items;
    items.push(this.expression());
    while (this.isOp(',')) {
      this.pos++;
      items.push(this.expression());
    }
    return items;
  }

  private primary(): FormulaNode {
    const t = this.next();
    switch (t.kind) {
      case 'number':
        return { kind: 'number', value: t.value as number, from: t.from, to: t.to };
      case 'text':
        return { kind: 'text', value: t.value as string, from: t.from, to: t.to };
      case 'ident': {
        if (this.isOp('(')) {
          this.pos++;
          const args = this.items(')');
          const close = this.expect(')', 'closing ")"');
          return call(t, args, false, t.from, close.to);
        }
        if (t.text === 'true' || t.text === 'false') return { kind: 'boolean', value: t.text === 'true', from: t.from, to: t.to };
        return { kind: 'name', name: t.text, from: t.from, to: t.to };
      }
      case 'op':
        if (t.text === '(') {
          const inner = this.expression();
          const close = this.expect(')', 'closing ")"');
          return { ...inner, from: t.from, to: close.to };
        }
        if (t.text === '[') {
          const items = this.items(']');
          const close = this.expect(']', 'closing "]"');
          return { kind: 'list', items, from: t.from, to: close.to };
        }
        return fail(`Unexpected "${t.text}"`, t);
    }
  }
}

function call(name: Token, args: FormulaNode[], method: boolean, from: number, to: number): CallNode {
  return { kind: 'call', name: name.text, nameSpan: { from: name.from, to: name.to }, args, method, from, to };
}

/** Parses a formula into its syntax tree, stopping at the first error. */
export function parseFormula(source: string): ParseResult {
  const read = tokenize(source);
  if ('error' in read) return read;
  try {
    return { ast: new Parser(read.tokens, source.length).parseAll() };
  } catch (e) {
    if (e instanceof FormulaFailure) return { error: e.error };
    throw e;
  }
}
