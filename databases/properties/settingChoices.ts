import { CALCULATIONS } from '../query';
import { NUMBER_FORMATS } from '../values';

/** The number formats with their menu labels. */
export const NUMBER_FORMAT_CHOICES: readonly (readonly [string, string])[] = NUMBER_FORMATS.map((f) => [f.id, f.label]);

/** Decimal places: automatic (stored as null), then 0 to 5. */
export const DECIMAL_CHOICES: readonly (readonly [string, string])[] = [
  ['default', 'Default'],
  ...[0, 1, 2, 3, 4, 5].map((n) => [String(n), String(n)] as const),
];

/** How a number is drawn. */
export const SHOW_AS_CHOICES: readonly (readonly [string, string])[] = [
  ['number', 'Number'],
  ['bar', 'Bar'],
  ['ring', 'Ring'],
];

/** The date styles with their property-menu labels. */
export const DATE_FORMAT_CHOICES: readonly (readonly [string, string])[] = [
  ['short', 'Short'],
  ['long', 'Full'],
  ['relative', 'Relative'],
  ['us', 'Month/Day/Year'],
  ['eu', 'Day/Month/Year'],
  ['iso', 'Year-Month-Day'],
];

/** The time styles with their labels. */
export const TIME_FORMAT_CHOICES: readonly (readonly [string, string])[] = [
  ['12h', '12 hour'],
  ['24h', '24 hour'],
];

/** A rollup's functions in menu order: the two listings, then every calculation but "none". */
export const ROLLUP_FUNCTIONS: readonly (readonly [string, string])[] = [
  ['show_original', 'Show original'],
  ['show_unique', 'Show unique values'],
  ...CALCULATIONS.filter(([id]) => id !== 'none'),
];

/** What a rollup panel works from while the property has no rollup settings yet. */
export const DEFAULT_ROLLUP = { relationPropertyId: '', targetPropertyId: 'title', fn: 'show_original' } as const;

/** A unique-id prefix as typed: white space removed, letters upper-cased. */
export function cleanPrefix(text: string): string {
  return text.replace(/\s+/g, '').toUpperCase();
}

/** The example numbering shown under the prefix field. */
export function numberingExample(prefix: string): string {
  return prefix ? `${prefix}-1, ${prefix}-2…` : '1, 2, 3…';
}
