import type { PropertyRecord } from '../values';
import type { FormulaType } from './formulaType';
import { parseFormula } from './parse';
import { forEachNode, type FormulaNode } from './syntax';
import { findByName, typeCheck, type PropertyInfo } from './typeCheck';

/** The part of a database record that formulas read: its id and its properties in order. */
export interface FormulaDatabase {
  readonly id: string;
  readonly properties: readonly PropertyRecord[];
}

const DATE_ROLLUPS = new Set(['earliest', 'latest']);
const NUMBER_ROLLUPS = new Set([
  'count_all', 'count_values', 'count_unique', 'count_empty', 'count_not_empty', 'percent_empty', 'percent_not_empty',
  'sum', 'average', 'median', 'min', 'max', 'range', 'checked', 'unchecked', 'percent_checked', 'percent_unchecked', 'date_range',
]);

function storedType(property: PropertyRecord): FormulaType {
  switch (property.type) {
    case 'title':
    case 'text':
    case 'url':
    case 'email':
    case 'phone':
    case 'select':
    case 'status':
      return 'text';
    case 'number':
      return 'number';
    case 'multi_select':
    case 'person':
    case 'files':
    case 'relation':
      return 'list';
    case 'date':
    case 'created_time':
    case 'last_edited_time':
      return 'date';
    case 'created_by':
    case 'last_edited_by':
      return 'person';
    case 'checkbox':
      return 'boolean';
    case 'button':
      return 'empty';
    case 'unique_id':
      return property.uniqueId?.prefix ? 'text' : 'number';
    case 'rollup': {
      const fn = property.rollup?.fn ?? 'show_original';
      return DATE_ROLLUPS.has(fn) ? 'date' : NUMBER_ROLLUPS.has(fn) ? 'number' : 'list';
    }
    default:
      return 'any';
  }
}

// The properties a formula reads with prop("…") in its direct form: the only ones its type
// depends on.
function directReads(ast: FormulaNode, properties: readonly PropertyRecord[]): PropertyRecord[] {
  const found: PropertyRecord[] = [];
  forEachNode(ast, (node) => {
    if (node.kind !== 'call' || node.name !== 'prop' || node.method || node.args.length !== 1) return;
    const [name] = node.args;
    const target = name?.kind === 'text' ? findByName(properties, name.value) : undefined;
    if (target) found.push(target);
  });
  return found;
}

/**
 * The property information the type checker uses for a database: every property's id, name and
 * formula type. A formula is typed after the formulas it reads; one already being typed further
 * up counts as "any", so formulas reading each other end.
 */
export function propertyInfos(database: FormulaDatabase): readonly PropertyInfo[] {
  const properties = database.properties;
  // Filled in as formulas are typed; a formula's type depends only on the entries it reads.
  const infos: { id: string; name: string; type: FormulaType }[] = properties.map((p) => ({ id: p.id, name: p.name, type: storedType(p) }));
  const index = new Map(properties.map((p, i) => [p.id, i]));
  const trees = new Map<string, FormulaNode | null>();
  const tree = (p: PropertyRecord): FormulaNode | null => {
    let t = trees.get(p.id);
    if (t === undefined) {
      const parsed = parseFormula(p.formula?.expression ?? '');
      t = 'ast' in parsed ? parsed.ast : null;
      trees.set(p.id, t);
    }
    return t;
  };
  // 0: not yet typed, 1: being typed, 2: typed.
  const state = new Map<string, number>();
  for (const start of properties) {
    if (start.type !== 'formula' || state.has(start.id)) continue;
    const stack: PropertyRecord[] = [start];
    state.set(start.id, 1);
    while (stack.length > 0) {
      const p = stack[stack.length - 1] as PropertyRecord;
      const ast = tree(p);
      const next = ast ? directReads(ast, properties).find((r) => r.type === 'formula' && !state.has(r.id)) : undefined;
      if (next) {
        state.set(next.id, 1);
        stack.push(next);
        continue;
      }
      stack.pop();
      state.set(p.id, 2);
      (infos[index.get(p.id) as number] as { type: FormulaType }).type = ast ? typeCheck(ast, infos).type : 'any';
    }
  }
  return infos.map((info) => Object.freeze(info));
}

/** The formula type of one property of a database. */
export function formulaTypeOf(database: FormulaDatabase, property: PropertyRecord): FormulaType {
  if (property.type !== 'formula') return storedType(property);
  return propertyInfos(database).find((info) => info.id === property.id)?.type ?? 'any';
}
