import type { Span } from './formulaError';

/** The binary operators, "||" and "&&" already read as "or" and "and". */
export type BinaryOp = 'or' | 'and' | '==' | '!=' | '<' | '<=' | '>' | '>=' | '+' | '-' | '*' | '/' | '%' | '^';

/** A node of a formula's syntax tree; every node carries its source span. */
export type FormulaNode =
  | (Span & { readonly kind: 'number'; readonly value: number })
  | (Span & { readonly kind: 'text'; readonly value: string })
  | (Span & { readonly kind: 'boolean'; readonly value: boolean })
  | (Span & { readonly kind: 'list'; readonly items: readonly FormulaNode[] })
  | (Span & { readonly kind: 'name'; readonly name: string })
  | (Span & { readonly kind: 'unary'; readonly op: '-' | 'not'; readonly argument: FormulaNode })
  | (Span & { readonly kind: 'binary'; readonly op: BinaryOp; readonly left: FormulaNode; readonly right: FormulaNode })
  | (Span & { readonly kind: 'conditional'; readonly test: FormulaNode; readonly then: FormulaNode; readonly else: FormulaNode })
  | CallNode;

/** A function call; in the method form "x.f(…)" the receiver is the first argument. */
export interface CallNode extends Span {
  readonly kind: 'call';
  readonly name: string;
  readonly nameSpan: Span;
  readonly args: readonly FormulaNode[];
  readonly method: boolean;
}
