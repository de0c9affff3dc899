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

const cache = new Map<string, Analysis>();

function cacheKey(source: string, props: readonly PropertyInfo[]): string {
  return source + '\u0000' + props.map((p) => `${p.id}:${p.name}:${p.type}`).join('|');
}

/** Parses and type-checks a formula; cached per expression and property list, so renames and type changes miss. */
export function analyseFormula(source: string, props: readonly PropertyInfo[]): Analysis {
  const key = cacheKey(source, props);
  const hit = cache.get(key);
  if (hit) return hit;
  const parsed = parseFormula(source);
  const analysis: Analysis =
    'error' in parsed
      ? { source, ast: null, errors: [parsed.error], type: 'any', refs: [] }
      : { source, ast: parsed.ast, ...typeCheck(parsed.ast, props) };
  if (cache.size > ANALYSIS_CACHE_LIMIT) cache.clear();
  cache.set(key, Object.freeze(analysis));
  return analysis;
}

