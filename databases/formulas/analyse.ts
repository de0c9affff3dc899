import type { FormulaError } from './formulaError';
import type { FormulaType } from './formulaType';
import { parseFormula } from './parse';
import type { FormulaNode } from './syntax';
import { typeCheck, type PropertyInfo } from './typeCheck';

/** A formula parsed and type-checked against one property list. */
export interface Analysis {
  readonly source: string;
  /** The syntax tree, or null after a parse error. */
  readonly ast: FormulaNode | null;
  /** Every error, in the order found; a parse error is the only one. */
  readonly errors: readonly FormulaError[];
  readonly type: FormulaType;
  /** Ids of the properties referenced with prop(). */
  readonly refs: readonly string[];
}

/** Above this many entries the analysis cache starts again empty. */
export const ANALYSIS_CACHE_LIMIT = 2000;

// By property list, then expression. The list's part of the key is built once per list, and
// the same string object keeps its hash, so a database of thousands of properties does not
// rebuild and rehash a long key for every formula it analyses.
const cache = new Map<string, Map<string, Analysis>>();
let entries = 0;
const listKeys = new WeakMap<readonly PropertyInfo[], string>();

function listKey(props: readonly PropertyInfo[]): string {
  let key = listKeys.get(props);
  if (key === undefined) {
    key = props.map((p) => `${p.id}:${p.name}:${p.type}`).join('|');
    listKeys.set(props, key);
  }
  return key;
}

/** Parses and type-checks a formula; cached per expression and property list, so renames and type changes miss. */
export function analyseFormula(source: string, props: readonly PropertyInfo[]): Analysis {
  const key = listKey(props);
  const hit = cache.get(key)?.get(source);
  if (hit) return hit;
  const parsed = parseFormula(source);
  const analysis: Analysis =
    'error' in parsed
      ? { source, ast: null, errors: [parsed.error], type: 'any', refs: [] }
      : { source, ast: parsed.ast, ...typeCheck(parsed.ast, props) };
  if (entries > ANALYSIS_CACHE_LIMIT) {
    cache.clear();
    entries = 0;
  }
  let bySource = cache.get(key);
  if (!bySource) cache.set(key, (bySource = new Map()));
  bySource.set(source, Object.freeze(analysis));
  entries++;
  return analysis;
}
