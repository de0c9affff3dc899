import type { PropertyRecord } from '../values';
import { analyseFormula } from './analyse';
import type { FormulaType } from './formulaType';
import type { PropertyInfo } from './typeCheck';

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

// Types of formulas already worked out in one call, and those being worked out further up,
// which count as "any" so that formulas reading each other end.
interface Typing {
  readonly known: Map<string, FormulaType>;
  readonly busy: Set<string>;
}

function typeIn(database: FormulaDatabase, property: PropertyRecord, typing: Typing): FormulaType {
  if (property.type !== 'formula') return storedType(property);
  const known = typing.known.get(property.id);
  if (known) return known;
  if (typing.busy.has(property.id)) return 'any';
  typing.busy.add(property.id);
  const infos = infosIn(database, typing);
  typing.busy.delete(property.id);
  const type = analyseFormula(property.formula?.expression ?? '', infos).type;
  typing.known.set(property.id, type);
  return type;
}

function infosIn(database: FormulaDatabase, typing: Typing): PropertyInfo[] {
  return database.properties.map((p) => ({ id: p.id, name: p.name, type: typeIn(database, p, typing) }));
}

/** The property information the type checker uses for a database: every property's id, name and formula type. */
export function propertyInfos(database: FormulaDatabase): readonly PropertyInfo[] {
  return infosIn(database, { known: new Map(), busy: new Set() });
}

/** The formula type of one property of a database. */
export function formulaTypeOf(database: FormulaDatabase, property: PropertyRecord): FormulaType {
  return typeIn(database, property, { known: new Map(), busy: new Set() });
}
