import { formulaTypeOf } from '../formulas';
import type { FormulaDatabase } from '../formulas';
import type { PropertyRecord } from '../values';

/** How rules on a property are evaluated and which operators they offer. */
export type FilterKind = 'text' | 'number' | 'select' | 'status' | 'multi' | 'checkbox' | 'date' | 'files' | 'none';

/** Operator ids and labels per filter kind, in menu order; the first is a new rule's default. */
export const OPERATORS: Readonly<Record<FilterKind, readonly (readonly [string, string])[]>> = {
  text: [['is', 'Is'], ['is_not', 'Is not'], ['contains', 'Contains'], ['does_not_contain', 'Does not contain'], ['starts_with', 'Starts with'], ['ends_with', 'Ends with'], ['is_empty', 'Is empty'], ['is_not_empty', 'Is not empty']],
  number: [['eq', '='], ['neq', '≠'], ['gt', '>'], ['lt', '<'], ['gte', '≥'], ['lte', '≤'], ['is_empty', 'Is empty'], ['is_not_empty', 'Is not empty']],
  select: [['is', 'Is'], ['is_not', 'Is not'], ['is_empty', 'Is empty'], ['is_not_empty', 'Is not empty']],
  status: [['is', 'Is'], ['is_not', 'Is not'], ['status_group_is', 'Is in group'], ['is_empty', 'Is empty'], ['is_not_empty', 'Is not empty']],
  multi: [['contains', 'Contains'], ['does_not_contain', 'Does not contain'], ['is_empty', 'Is empty'], ['is_not_empty', 'Is not empty']],
  checkbox: [['is_checked', 'Is checked'], ['is_not_checked', 'Is not checked']],
  date: [['is', 'Is'], ['is_before', 'Is before'], ['is_after', 'Is after'], ['is_on_or_before', 'Is on or before'], ['is_on_or_after', 'Is on or after'], ['is_within', 'Is within'], ['is_empty', 'Is empty'], ['is_not_empty', 'Is not empty']],
  files: [['is_empty', 'Is empty'], ['is_not_empty', 'Is not empty']],
  none: [],
};

// Kinds follow formula types, which depend on the whole schema: worked out once per database record.
const kinds = new WeakMap<FormulaDatabase, Map<string, FilterKind>>();

/** The filter kind of a property of a database. */
export function filterKind(database: FormulaDatabase, property: PropertyRecord): FilterKind {
  let known = kinds.get(database);
  if (!known) kinds.set(database, (known = new Map()));
  const hit = known.get(property.id);
  if (hit) return hit;
  const kind = kindOf(database, property);
  known.set(property.id, kind);
  return kind;
}

function kindOf(database: FormulaDatabase, property: PropertyRecord): FilterKind {
  switch (property.type) {
    case 'select':
      return 'select';
    case 'status':
      return 'status';
    case 'multi_select':
    case 'person':
    case 'relation':
    case 'created_by':
    case 'last_edited_by':
      return 'multi';
    case 'files':
      return 'files';
    case 'button':
      return 'none';
    default:
      break;
  }
  switch (formulaTypeOf(database, property)) {
    case 'number':
      return 'number';
    case 'boolean':
      return 'checkbox';
    case 'date':
      return 'date';
    default:
      return 'text';
  }
}

/** The operator a new rule on a property starts with. */
export function defaultOperator(kind: FilterKind): string {
  return OPERATORS[kind][0]?.[0] ?? 'is_not_empty';
}
