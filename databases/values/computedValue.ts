/** A date value: a start instant, an optional end instant and whether a time of day is meant. */
export interface DateValue {
  readonly kind: 'date';
  readonly start: number;
  readonly end: number | null;
  readonly time: boolean;
}

/** A reference to a row page, shown by its title. */
export interface PageValue {
  readonly kind: 'page';
  readonly id: string;
  readonly title: string;
}

/** A reference to a person, shown by their name. */
export interface PersonValue {
  readonly kind: 'person';
  readonly id: string;
  readonly name: string;
}

/** The one typed value that formulas, filters, sorts, groups, cells and exports work on; null is empty. */
export type ComputedValue =
  | null
  | number
  | string
  | boolean
  | readonly ComputedValue[]
  | DateValue
  | PageValue
  | PersonValue;

/** The type name of each kind of computed value. */
export type ValueType = 'empty' | 'number' | 'text' | 'boolean' | 'list' | 'date' | 'page' | 'person';

/** The noun phrase of each type name in messages; "any" is the type checker's unknown type. */
export const TYPE_NOUNS: Readonly<Record<ValueType | 'any', string>> = {
  number: 'a number',
  text: 'text',
  boolean: 'a true/false value',
  date: 'a date',
  person: 'a person',
  page: 'a page',
  list: 'a list',
  any: 'a value',
  empty: 'an empty value',
};

/** The type name of a computed value. */
export function valueType(v: ComputedValue): ValueType {
  if (v === null) return 'empty';
  switch (typeof v) {
    case 'number':
      return 'number';
    case 'string':
      return 'text';
    case 'boolean':
      return 'boolean';
  }
  if (isList(v)) return 'list';
  return v.kind;
}

/** Whether a computed value is a list. */
export function isList(v: ComputedValue): v is readonly ComputedValue[] {
  return Array.isArray(v);
}

/** Whether a computed value is a date. */
export function isDateValue(v: ComputedValue): v is DateValue {
  return typeof v === 'object' && v !== null && !Array.isArray(v) && (v as DateValue).kind === 'date';
}

/** A date value from its instants. */
export function dateValue(start: number, end: number | null = null, time = false): DateValue {
  return { kind: 'date', start, end, time };
}

/** A page value from a row page id and its title. */
export function pageValue(id: string, title: string): PageValue {
  return { kind: 'page', id, title };
}

/** A person value from a person id and their name. */
export function personValue(id: string, name: string): PersonValue {
  return { kind: 'person', id, name };
}

const NO_ITEMS: readonly ComputedValue[] = Object.freeze([]);

/** A stored or computed value taken as a list: lists stay, null, undefined and "" give no items, anything else one item. */
export function asList<T>(v: T | readonly T[] | null | undefined): readonly T[] {
  if (Array.isArray(v)) return v as readonly T[];
  if (v === null || v === undefined || v === '') return NO_ITEMS as readonly T[];
  return [v as T];
}
