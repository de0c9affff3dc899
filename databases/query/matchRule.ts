import type { FormulaDatabase } from '../formulas';
import type { FilterGroup, FilterNode, FilterRule } from '../schema';
import { isDateValue, optionById, statusGroupOf, valueText, type ComputedValue, type PropertyRecord, type RowRecord } from '../values';
import { filterKind } from './filterKind';
import { ruleDay, withinRange } from './ruleDates';

/** What evaluating rules needs: the computer of values and who is looking. */
export interface MatchContext {
  readonly computer: { value(row: RowRecord, property: PropertyRecord): ComputedValue; readonly now: number };
  /** The viewing person's id, which the rule id "me" stands for. */
  readonly me: string;
}

/** A rule without its id, as automation conditions hold them. */
export type RuleLike = Pick<FilterRule, 'propertyId' | 'operator' | 'value'>;

const NO_VALUE_OPERATORS = new Set(['is_empty', 'is_not_empty', 'is_checked', 'is_not_checked']);

const isBlank = (v: ComputedValue): boolean => v === null || v === '' || (Array.isArray(v) && v.length === 0);

const strings = (v: unknown): string[] =>
  (Array.isArray(v) ? v : v === undefined || v === null || v === '' ? [] : [v]).filter((x): x is string => typeof x === 'string');

/** Whether a rule's value counts as set. */
function hasValue(value: unknown): boolean {
  return value !== undefined && value !== null && value !== '' && !(Array.isArray(value) && value.length === 0);
}

function textRule(operator: string, v: ComputedValue, w: string): boolean {
  const t = valueText(v).toLowerCase();
  switch (operator) {
    case 'is':
      return t === w;
    case 'is_not':
      return t !== w;
    case 'contains':
      return t.includes(w);
    case 'does_not_contain':
      return !t.includes(w);
    case 'starts_with':
      return t.startsWith(w);
    case 'ends_with':
      return t.endsWith(w);
    default:
      return true;
  }
}

function numberRule(operator: string, v: ComputedValue, value: unknown): boolean {
  const w = typeof value === 'number' ? value : typeof value === 'string' && value.trim() !== '' ? Number(value) : NaN;
  if (Number.isNaN(w)) return true;
  if (typeof v !== 'number') return operator === 'neq';
  switch (operator) {
    case 'eq':
      return v === w;
    case 'neq':
      return v !== w;
    case 'gt':
      return v > w;
    case 'lt':
      return v < w;
    case 'gte':
      return v >= w;
    case 'lte':
      return v <= w;
    default:
      return true;
  }
}

function optionRule(property: PropertyRecord, operator: string, stored: unknown, value: unknown): boolean {
  const s = typeof stored === 'string' ? stored : undefined;
  if (operator === 'status_group_is') {
    const group = s === undefined ? undefined : statusGroupOf(property, s);
    return group !== undefined && strings(value).includes(group.id);
  }
  const p = s !== undefined && optionById(property, s) !== undefined && strings(value).includes(s);
  return operator === 'is_not' ? !p : p;
}

function multiRule(property: PropertyRecord, row: RowRecord, operator: string, value: unknown, me: string): boolean {
  const ids =
    property.type === 'created_by' ? strings(row.createdBy)
    : property.type === 'last_edited_by' ? strings(row.editedBy)
    : strings(row.values[property.id]);
  const wanted = strings(value).map((id) => (id === 'me' ? me : id));
  const p = wanted.some((id) => ids.includes(id));
  return operator === 'does_not_contain' ? !p : p;
}

function dateRule(operator: string, v: ComputedValue, value: unknown, now: number): boolean {
  if (!isDateValue(v)) return false;
  const a = v.start;
  const b = v.end ?? v.start;
  if (operator === 'is_within') {
    const range = withinRange(value, now);
    return range === undefined || (b >= range[0] && a <= range[1]);
  }
  const day = ruleDay(value, now);
  if (!day) return true;
  const [dayStart, dayEnd] = day;
  switch (operator) {
    case 'is':
      return a <= dayEnd && b >= dayStart;
    case 'is_before':
      return a < dayStart;
    case 'is_after':
      return a > dayEnd;
    case 'is_on_or_before':
      return a <= dayEnd;
    case 'is_on_or_after':
      return b >= dayStart;
    default:
      return true;
  }
}

type RowTest = (row: RowRecord) => boolean;

const PASS: RowTest = () => true;

/** The test of one rule, with its property and kind looked up once for all the rows it is run on. */
function ruleTest(database: FormulaDatabase, rule: RuleLike, context: MatchContext): RowTest {
  const property = database.properties.find((p) => p.id === rule.propertyId);
  if (!property) return PASS;
  const { operator, value } = rule;
  if (!NO_VALUE_OPERATORS.has(operator) && !hasValue(value)) return PASS;
  const kind = filterKind(database, property);
  // A button holds nothing, so no rule on it can tell rows apart; it passes rather than hide them all.
  if (kind === 'none') return PASS;
  if (kind === 'files' && operator !== 'is_empty' && operator !== 'is_not_empty') return PASS;
  const { computer } = context;
  const v = (row: RowRecord) => computer.value(row, property);
  if (operator === 'is_empty') return kind === 'checkbox' ? (row) => v(row) !== true : (row) => isBlank(v(row));
  if (operator === 'is_not_empty') return kind === 'checkbox' ? (row) => v(row) === true : (row) => !isBlank(v(row));
  switch (kind) {
    case 'text': {
      const w = String(value).toLowerCase();
      return (row) => textRule(operator, v(row), w);
    }
    case 'number':
      return (row) => numberRule(operator, v(row), value);
    case 'select':
    case 'status':
      return (row) => optionRule(property, operator, row.values[property.id], value);
    case 'multi':
      return (row) => multiRule(property, row, operator, value, context.me);
    case 'checkbox':
      return operator === 'is_checked' ? (row) => v(row) === true : operator === 'is_not_checked' ? (row) => v(row) !== true : PASS;
    case 'date':
      return (row) => dateRule(operator, v(row), value, computer.now);
    case 'files':
      return PASS;
    default: {
      const never: never = kind;
      return never;
    }
  }
}

function nodeTest(database: FormulaDatabase, node: FilterNode, context: MatchContext): RowTest {
  if (node.kind === 'rule') return ruleTest(database, node, context);
  if (node.items.length === 0) return PASS;
  const tests = node.items.map((item) => nodeTest(database, item, context));
  return node.op === 'and' ? (row) => tests.every((t) => t(row)) : (row) => tests.some((t) => t(row));
}

/** Whether a row passes one rule; rules on missing properties and rules without a value pass. */
export function matchesRule(database: FormulaDatabase, row: RowRecord, rule: RuleLike, context: MatchContext): boolean {
  return ruleTest(database, rule, context)(row);
}

/** The test of a whole filter tree, worked out once for many rows. */
export function filterTest(database: FormulaDatabase, filter: FilterGroup | null, context: MatchContext): RowTest {
  return filter ? nodeTest(database, filter, context) : PASS;
}

/** Whether a row passes a filter tree; no filter and an empty root pass every row. */
export function matchesFilter(database: FormulaDatabase, row: RowRecord, filter: FilterGroup | null, context: MatchContext): boolean {
  return filterTest(database, filter, context)(row);
}

/** The number of rules at every depth of a filter tree. */
export function countRules(filter: FilterGroup | null): number {
  if (!filter) return 0;
  return filter.items.reduce((n, item) => n + (item.kind === 'rule' ? 1 : countRules(item)), 0);
}
