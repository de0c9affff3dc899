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

/** A binary operator node. */
export type BinaryNode = Extract<FormulaNode, { kind: 'binary' }>;

/**
 * The binary nodes down a node's left side, innermost first, so that long chains such as
 * "1 + 1 + … + 1" are checked and evaluated in a loop rather than by recursion.
 */
export function leftChain(node: BinaryNode): BinaryNode[] {
  const chain: BinaryNode[] = [];
  for (let n: FormulaNode = node; n.kind === 'binary'; n = n.left) chain.push(n);
  return chain.reverse();
}

/** Calls visit for every node of a tree, walking with a stack so that long flat formulas cost no recursion. */
export function forEachNode(root: FormulaNode, visit: (node: FormulaNode) => void): void {
  const stack: FormulaNode[] = [root];
  for (let node = stack.pop(); node; node = stack.pop()) {
    visit(node);
    switch (node.kind) {
      case 'list':
        stack.push(...node.items);
        break;
      case 'unary':
        stack.push(node.argument);
        break;
      case 'binary':
        stack.push(node.left, node.right);
        break;
      case 'conditional':
        stack.push(node.test, node.then, node.else);
        break;
      case 'call':
        stack.push(...node.args);
        break;
      default:
        break;
    }
  }
}
