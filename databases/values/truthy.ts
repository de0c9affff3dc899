import type { ComputedValue } from './computedValue';

/** The words read as a checked box or true, compared trimmed and lower-cased. */
export const TRUTHY_WORDS: ReadonlySet<string> = new Set(['true', 'yes', 'y', '1', 'checked', 'x', '✓', '✔', 'done']);

/** Whether a text is one of the truthy words. */
export function isTruthyWord(text: string): boolean {
  return TRUTHY_WORDS.has(text.trim().toLowerCase());
}

/** Whether a computed value counts as true: empty, "", 0, false and an empty list are false. */
export function isTruthy(v: ComputedValue): boolean {
  if (v === null || v === '' || v === 0 || v === false) return false;
  if (Array.isArray(v)) return v.length > 0;
  // NaN is a number other than 0, so it counts as true.
  return true;
}
