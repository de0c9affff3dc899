import { TYPE_NOUNS } from '../values';

/** The static types of the formula type checker; "any" is unknown and "empty" is a button's type. */
export type FormulaType = 'number' | 'text' | 'boolean' | 'date' | 'person' | 'page' | 'list' | 'any' | 'empty';

/** Whether a value of static type `actual` may be passed where `expected` is wanted. */
export function accepts(expected: FormulaType, actual: FormulaType): boolean {
  if (expected === 'any' || actual === 'any' || actual === 'empty' || actual === expected) return true;
  // Everything has a truth value.
  if (expected === 'boolean') return true;
  if (expected === 'text') return actual === 'number' || actual === 'boolean' || actual === 'page' || actual === 'person';
  if (expected === 'number') return actual === 'boolean';
  return false;
}

/** The noun phrase of a static type in messages ("a number", "text", "a value", …). */
export function typeNoun(t: FormulaType): string {
  return t === 'empty' ? TYPE_NOUNS.empty : TYPE_NOUNS[t];
}
