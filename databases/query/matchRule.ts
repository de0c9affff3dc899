import type { FormulaDatabase } from '../formulas';
import type { FilterGroup, FilterNode, FilterRule } from '../schema';
import { isDateValue, statusGroupOf, valueText, type ComputedValue, type PropertyRecord, type RowRecord } from '../values';
import { filterKind } from './filterKind';
import { ruleDay, withinRange } from './ruleDates';
import type { RowTable } from './RowTable';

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

function textRule(operator: string, t: string, w: string): boolean {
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

function numberRule(operator: string, v: ComputedValue, w: number): boolean {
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

// The stored option ids for which a select or status rule holds ("is_not" holds for the others):
// options named by the rule, or for "status_group_is" the options whose status group is named.
function optionsPassing(property: PropertyRecord, operator: string, ids: readonly string[]): ReadonlySet<unknown> {
  if (operator === 'status_group_is') {
    const grouped = (property.statusGroups ?? []).flatMap((g) => g.optionIds);
    return new Set(grouped.filter((id) => ids.includes(statusGroupOf(property, id)?.id as string)));
  }
  return new Set((property.options ?? []).map((o) => o.id).filter((id) => ids.includes(id)));
}

function multiRule(property: PropertyRecord, row: RowRecord, operator: string, wanted: readonly string[]): boolean {
  const ids =
    property.type === 'created_by' ? strings(row.createdBy)
    : property.type === 'last_edited_by' ? strings(row.editedBy)
    : strings(row.values[property.id]);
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

/** How rule tests read the rows they test: records one by one, or positions of a table. */
interface Reads<T> {
  value(property: PropertyRecord): (item: T) => ComputedValue;
  /** The text form of the value, lower-cased. */
  lowerText(property: PropertyRecord): (item: T) => string;
  /** The value as the row stores it. */
  stored(property: PropertyRecord): (item: T) => unknown;
  row(item: T): RowRecord;
  readonly now: number;
}

type Test<T> = (item: T) => boolean;

const PASS: Test<unknown> = () => true;

function byRecord(computer: MatchContext['computer']): Reads<RowRecord> {
  return {
    value: (property) => (row) => computer.value(row, property),
    lowerText: (property) => (row) => valueText(computer.value(row, property)).toLowerCase(),
    stored: (property) => (row) => row.values[property.id],
    row: (row) => row,
    get now() {
      return computer.now;
    },
  };
}

function byPosition(table: RowTable): Reads<number> {
  return {
    value: (property) => table.values(property),
    lowerText: (property) => table.lowerTexts(property),
    stored: (property) => table.stored(property),
    row: (i) => table.rows[i] as RowRecord,
    get now() {
      return table.now;
    },
  };
}

/** The test of one rule, with its property and kind looked up once for all the rows it is run on. */
function ruleTest<T>(database: FormulaDatabase, rule: RuleLike, reads: Reads<T>, me: string): Test<T> {
  const property = database.properties.find((p) => p.id === rule.propertyId);
  if (!property) return PASS;
  const { operator, value } = rule;
  if (!NO_VALUE_OPERATORS.has(operator) && !hasValue(value)) return PASS;
  const kind = filterKind(database, property);
  // A button holds nothing, so no rule on it can tell rows apart; it passes rather than hide them all.
  if (kind === 'none') return PASS;
  if (kind === 'files' && operator !== 'is_empty' && operator !== 'is_not_empty') return PASS;
  const v = reads.value(property);
  if (operator === 'is_empty') return kind === 'checkbox' ? (item) => v(item) !== true : (item) => isBlank(v(item));
  if (operator === 'is_not_empty') return kind === 'checkbox' ? (item) => v(item) === true : (item) => !isBlank(v(item));
  switch (kind) {
    case 'text': {
      const w = String(value).toLowerCase();
      const text = reads.lowerText(property);
      return (item) => textRule(operator, text(item), w);
    }
    case 'number': {
      const w = typeof value === 'number' ? value : typeof value === 'string' && value.trim() !== '' ? Number(value) : NaN;
      return Number.isNaN(w) ? PASS : (item) => numberRule(operator, v(item), w);
    }
    case 'select':
    case 'status': {
      const stored = reads.stored(property);
      const passing = optionsPassing(property, operator, strings(value));
      return operator === 'is_not' ? (item) => !passing.has(stored(item)) : (item) => passing.has(stored(item));
    }
    case 'multi': {
      const wanted = strings(value).map((id) => (id === 'me' ? me : id));
      return (item) => multiRule(property, reads.row(item), operator, wanted);
    }
    case 'checkbox':
      return operator === 'is_checked' ? (item) => v(item) === true : operator === 'is_not_checked' ? (item) => v(item) !== true : PASS;
    case 'date':
      return (item) => dateRule(operator, v(item), value, reads.now);
    case 'files':
      return PASS;
    default: {
      const never: never = kind;
      return never;
    }
  }
}

function nodeTest<T>(database: FormulaDatabase, node: FilterNode, reads: Reads<T>, me: string): Test<T> {
  if (node.kind === 'rule') return ruleTest(database, node, reads, me);
  if (node.items.length === 0) return PASS;
  const tests = node.items.map((item) => nodeTest(database, item, reads, me));
  if (tests.length === 1) return tests[0] as Test<T>;
  if (node.op === 'and') {
    return (item) => {
      for (let t = 0; t < tests.length; t++) if (!(tests[t] as Test<T>)(item)) return false;
      return true;
    };
  }
  return (item) => {
    for (let t = 0; t < tests.length; t++) if ((tests[t] as Test<T>)(item)) return true;
    return false;
  };
}

/** Whether a row passes one rule; rules on missing properties and rules without a value pass. */
export function matchesRule(database: FormulaDatabase, row: RowRecord, rule: RuleLike, context: MatchContext): boolean {
  return ruleTest(database, rule, byRecord(context.computer), context.me)(row);
}

/** Whether a row passes a filter tree; no filter and an empty root pass every row. */
export function matchesFilter(database: FormulaDatabase, row: RowRecord, filter: FilterGroup | null, context: MatchContext): boolean {
  return filter ? nodeTest(database, filter, byRecord(context.computer), context.me)(row) : true;
}

/** The positions of a table's rows that pass a filter tree, in order. */
export function filterPositions(database: FormulaDatabase, table: RowTable, filter: FilterGroup | null, me: string): number[] {
  const test = filter ? nodeTest(database, filter, byPosition(table), me) : PASS;
  const kept: number[] = [];
  for (let i = 0; i < table.rows.length; i++) if (test(i)) kept.push(i);
  return kept;
}

/** The number of rules at every depth of a filter tree. */
export function countRules(filter: FilterGroup | null): number {
  if (!filter) return 0;
  return filter.items.reduce((n, item) => n + (item.kind === 'rule' ? 1 : countRules(item)), 0);
}
