import { findByName, parseFormula, PER_ITEM_FUNCTIONS, textLiteral, tokenize, type FormulaNode } from '../formulas';
import type { DatabaseRecord } from '../schema';
import type { PropertyRecord } from '../values';

/** A changed formula: the property whose expression now reads `expression`. */
export interface RewrittenFormula {
  readonly databaseId: string;
  readonly property: PropertyRecord;
  readonly expression: string;
}

// The databases whose pages an expression yields, or null when that cannot be told from the text.
type Pages = ReadonlySet<string> | null;
type Scope = ReadonlyMap<string, Pages>;

const KEEPS_PAGES = new Set(['at', 'first', 'last', 'slice', 'sort', 'reverse', 'unique', 'filter', 'find', 'flat']);

interface Rename {
  readonly databases: readonly DatabaseRecord[];
  readonly target: string;
  readonly from: string;
  readonly to: string;
}

function union(parts: readonly Pages[]): Pages {
  const all = new Set<string>();
  for (const part of parts) {
    if (part === null) return null;
    for (const id of part) all.add(id);
  }
  return all;
}

function relationTarget(rename: Rename, dbId: string, name: string): string | undefined {
  const db = rename.databases.find((d) => d.id === dbId);
  const property = db && findByName(db.properties, name);
  return property?.type === 'relation' ? property.relation?.databaseId : undefined;
}

function textArg(node: FormulaNode | undefined): string | undefined {
  return node?.kind === 'text' ? node.value : undefined;
}

/** Which databases the pages of an expression come from, as far as the formula's text shows. */
function pagesOf(rename: Rename, home: string, node: FormulaNode, scope: Scope): Pages {
  switch (node.kind) {
    case 'name':
      return scope.get(node.name) ?? null;
    case 'list':
      return union(node.items.map((item) => pagesOf(rename, home, item, scope)));
    case 'conditional':
      return union([pagesOf(rename, home, node.then, scope), pagesOf(rename, home, node.else, scope)]);
    case 'call':
      break;
    default:
      return null;
  }
  const [first, second] = node.args;
  if (node.name === 'prop') {
    const name = textArg(node.method ? second : first);
    if (name === undefined || !first) return null;
    const sources = node.method ? pagesOf(rename, home, first, scope) : new Set([home]);
    if (!sources) return null;
    const targets = [...sources].map((id) => relationTarget(rename, id, name));
    return targets.every((t) => t !== undefined) ? new Set(targets as string[]) : null;
  }
  if (KEEPS_PAGES.has(node.name) && first) return pagesOf(rename, home, first, scope);
  if (node.name === 'concat') return union(node.args.map((a) => pagesOf(rename, home, a, scope)));
  if (node.name === 'if' && node.args.length === 3) {
    return union(node.args.slice(1).map((a) => pagesOf(rename, home, a, scope)));
  }
  if (node.name === 'let' || node.name === 'lets') {
    const inner = new Map(scope);
    for (let i = 0; i + 1 < node.args.length; i += 2) {
      const name = node.args[i] as FormulaNode;
      if (name.kind === 'name') inner.set(name.name, pagesOf(rename, home, node.args[i + 1] as FormulaNode, inner));
    }
    return pagesOf(rename, home, node.args[node.args.length - 1] as FormulaNode, inner);
  }
  return null;
}

function hasProperty(rename: Rename, dbId: string, name: string): boolean {
  return rename.databases.find((d) => d.id === dbId)?.properties.some((p) => p.name === name) ?? false;
}

/**
 * Whether `.prop(from)` on pages of `sources` means the renamed property. When the text does not
 * show where the pages come from, every database the formula's database relates to is a
 * candidate, and the reference is rewritten only when the renamed one is the sole candidate
 * with a property of that name: rewriting a reference to another database's property would break it.
 */
function meansTarget(rename: Rename, home: string, sources: Pages): boolean {
  const candidates =
    sources ??
    new Set(
      (rename.databases.find((d) => d.id === home)?.properties ?? []).flatMap((p) =>
        p.type === 'relation' && p.relation ? [p.relation.databaseId] : [],
      ),
    );
  if (!candidates.has(rename.target)) return false;
  return [...candidates].every((id) => id === rename.target || !hasProperty(rename, id, rename.from));
}

interface Edit {
  readonly from: number;
  readonly to: number;
}

function editsInTree(rename: Rename, home: string, root: FormulaNode): Edit[] {
  const edits: Edit[] = [];
  const visit = (node: FormulaNode, scope: Scope): void => {
    if (node.kind !== 'call') {
      const kids =
        node.kind === 'list' ? node.items
        : node.kind === 'unary' ? [node.argument]
        : node.kind === 'binary' ? [node.left, node.right]
        : node.kind === 'conditional' ? [node.test, node.then, node.else]
        : [];
      for (const kid of kids) visit(kid, scope);
      return;
    }
    const [first, second] = node.args;
    if (node.name === 'prop') {
      const name = node.method ? second : first;
      if (name?.kind === 'text' && name.value === rename.from) {
        const direct = !node.method && home === rename.target;
        if (direct || (node.method && first && meansTarget(rename, home, pagesOf(rename, home, first, scope)))) {
          edits.push({ from: name.from, to: name.to });
        }
      }
    }
    if (PER_ITEM_FUNCTIONS.has(node.name) && first) {
      visit(first, scope);
      const inner = new Map(scope).set('current', pagesOf(rename, home, first, scope));
      for (const arg of node.args.slice(1)) visit(arg, inner);
      return;
    }
    if ((node.name === 'let' || node.name === 'lets') && node.args.length > 0) {
      const inner = new Map(scope);
      for (let i = 0; i + 1 < node.args.length; i += 2) {
        const value = node.args[i + 1] as FormulaNode;
        visit(value, inner);
        const name = node.args[i] as FormulaNode;
        if (name.kind === 'name') inner.set(name.name, pagesOf(rename, home, value, inner));
      }
      visit(node.args[node.args.length - 1] as FormulaNode, inner);
      return;
    }
    for (const arg of node.args) visit(arg, scope);
  };
  visit(root, new Map());
  return edits;
}

// A formula that does not parse is still rewritten where its tokens show a reference.
function editsInTokens(rename: Rename, home: string, source: string): Edit[] {
  const result = tokenize(source);
  if ('error' in result) return [];
  const tokens = result.tokens;
  const edits: Edit[] = [];
  for (let i = 0; i + 2 < tokens.length; i++) {
    const [ident, open, name] = [tokens[i]!, tokens[i + 1]!, tokens[i + 2]!];
    if (ident.kind !== 'ident' || ident.text !== 'prop' || open.text !== '(' || name.kind !== 'text') continue;
    if (name.value !== rename.from) continue;
    const method = tokens[i - 1]?.text === '.';
    if (method ? meansTarget(rename, home, null) : home === rename.target) edits.push({ from: name.from, to: name.to });
  }
  return edits;
}

/**
 * The formulas to rewrite after property `from` of database `target` was renamed to `to`:
 * direct references in that database and method references on its pages from every database,
 * listed or not (a detached database or one in Trash must not break when it comes back).
 * `databases` are the records as they were before the rename.
 */
export function renameInFormulas(
  databases: readonly DatabaseRecord[],
  target: string,
  from: string,
  to: string,
): RewrittenFormula[] {
  const rename: Rename = { databases, target, from, to };
  const out: RewrittenFormula[] = [];
  for (const db of databases) {
    for (const property of db.properties) {
      const source = property.type === 'formula' ? property.formula?.expression : undefined;
      if (!source || !source.includes(from)) continue;
      const parsed = parseFormula(source);
      const edits = 'ast' in parsed ? editsInTree(rename, db.id, parsed.ast) : editsInTokens(rename, db.id, source);
      if (edits.length === 0) continue;
      let expression = source;
      for (const edit of [...edits].sort((a, b) => b.from - a.from)) {
        expression = expression.slice(0, edit.from) + textLiteral(to) + expression.slice(edit.to);
      }
      out.push({ databaseId: db.id, property, expression });
    }
  }
  return out;
}
