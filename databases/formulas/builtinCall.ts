import { isDateValue, isList, TYPE_NOUNS, valueText, valueTextWithin, valueType, type ComputedValue, type DateValue } from '../values';
import type { StepBudget } from './pattern/machine';

/** The longest text a formula may produce, in UTF-16 code units. */
export const MAX_TEXT = 100_000;

/** The most items match() and split() return, and concat() may build. */
export const MAX_ITEMS = 10_000;

/** The message of a text result over the limit. */
export const TOO_LONG = 'Result is too long';

/** The message of a formula that runs out of steps. */
export const TOO_SLOW = 'Formula takes too long to compute';

/** What a built-in function sees of its call besides the argument values. */
export interface BuiltinCall {
  readonly name: string;
  /** The computer's fixed instant. */
  readonly now: number;
  /** The matching work left for this cell's patterns. */
  readonly patternBudget: StepBudget;
  /** Fails the call with a message pointing at argument i (from 0), or at the whole call. */
  fail(message: string, argument?: number): never;
  /** Counts work done beside node evaluations against the cell's step limit. */
  spend(units: number): void;
}

/** A built-in function over already converted arguments; the list is lent for the call only, so none of it is kept. */
export type Builtin = (args: readonly ComputedValue[], call: BuiltinCall) => ComputedValue;

/** The noun of a value's type in messages. */
export function nounOf(v: ComputedValue): string {
  return TYPE_NOUNS[valueType(v)];
}

/** A value as a number argument: empty is 0, booleans 1 and 0; anything else fails. */
export function asNumberArg(v: ComputedValue, call: BuiltinCall, i: number): number {
  if (typeof v === 'number') return v;
  if (v === null) return 0;
  if (typeof v === 'boolean') return v ? 1 : 0;
  return call.fail(`${call.name}() expects a number, got ${nounOf(v)}`, i);
}

/** A value as a text argument: empty is "", numbers, booleans, pages and persons their text form; dates and lists fail. */
export function asTextArg(v: ComputedValue, call: BuiltinCall, i: number): string {
  if (typeof v === 'string') return v;
  const t = valueType(v);
  if (t === 'date' || t === 'list') return call.fail(`${call.name}() expects text, got ${nounOf(v)}`, i);
  return valueText(v);
}

/** A value as a list argument: empty is the empty list; anything else but a list fails. */
export function asListArg(v: ComputedValue, call: BuiltinCall, i: number): readonly ComputedValue[] {
  if (Array.isArray(v)) return v;
  if (v === null) return [];
  return call.fail(`${call.name}() expects a list, got ${nounOf(v)}`, i);
}

/** A value as a date argument; anything else, empty included, fails. */
export function asDateArg(v: ComputedValue, call: BuiltinCall, i: number): DateValue {
  if (isDateValue(v)) return v;
  return call.fail(`${call.name}() expects a date, got ${nounOf(v)}`, i);
}

/** Fails with "Result is too long" when a text is over the limit, else returns it. */
export function limitText(text: string, call: BuiltinCall): string {
  if (text.length > MAX_TEXT) call.fail(TOO_LONG);
  return text;
}

/** The message of a list result over the limit. */
export const LIST_TOO_LONG = 'List is too long';

/** A value's text form, failing with "Result is too long" as soon as it passes the text limit. */
export function textOf(v: ComputedValue, call: BuiltinCall): string {
  if (typeof v === 'string') return v;
  return valueTextWithin(v, MAX_TEXT) ?? call.fail(TOO_LONG);
}

/**
 * Counts every item of a value's nested lists against the step limit before a function walks
 * them all (equality, duplicates, sorting): a list may hold the same long list many times over.
 */
export function spendDeep(v: ComputedValue, call: Pick<BuiltinCall, 'spend'>): void {
  if (!isList(v)) return;
  call.spend(v.length);
  for (const item of v) if (isList(item)) spendDeep(item, call);
}
