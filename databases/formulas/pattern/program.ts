/** Matches one UTF-16 code unit. */
export type UnitTest = (unit: number) => boolean;

/** One instruction of a compiled pattern; `back` instructions read leftwards, inside lookbehinds. */
export type Instruction =
  | { readonly op: 'char'; readonly unit: number; readonly back: boolean }
  | { readonly op: 'set'; readonly test: UnitTest; readonly back: boolean }
  /** A greedy run of one code-unit test, backtracking one unit at a time without a choice point each. */
  | { readonly op: 'run'; readonly test: UnitTest; readonly min: number; readonly max: number }
  /** Tries `first`, and `second` when that fails. */
  | { readonly op: 'split'; readonly first: number; readonly second: number }
  | { readonly op: 'jump'; readonly to: number }
  | { readonly op: 'save'; readonly slot: number }
  | { readonly op: 'lineStart'; readonly multiline: boolean }
  | { readonly op: 'lineEnd'; readonly multiline: boolean }
  | { readonly op: 'word'; readonly negate: boolean }
  | { readonly op: 'backref'; readonly groups: readonly number[]; readonly back: boolean; readonly ignoreCase: boolean }
  /** A lookaround whose body starts at the next instruction and ends at `accept`; matching goes on at `next`. */
  | { readonly op: 'look'; readonly negate: boolean; readonly next: number }
  | { readonly op: 'accept' }
  | { readonly op: 'repeatInit'; readonly reg: number }
  /** The head of a quantifier loop: iterate (at the next instruction) or leave (at `exit`). */
  | { readonly op: 'repeat'; readonly reg: number; readonly min: number; readonly max: number; readonly greedy: boolean; readonly exit: number }
  /** Starts one iteration: notes where it began and forgets the captures of the groups inside. */
  | { readonly op: 'iterate'; readonly reg: number; readonly clearFrom: number; readonly clearTo: number }
  /** Ends one iteration; an empty iteration once the minimum is reached fails, as in ECMAScript. */
  | { readonly op: 'iterated'; readonly reg: number; readonly min: number; readonly head: number };

/** A compiled pattern: its instructions, group count and group names. */
export interface Program {
  readonly code: readonly Instruction[];
  /** Number of capturing groups, not counting the whole match. */
  readonly groups: number;
  /** Group indices (from 1) by name; several groups may share a name in different alternatives. */
  readonly names: ReadonlyMap<string, readonly number[]>;
  /** Quantifier loops, each with its own counter and start registers. */
  readonly registers: number;
}

/** Canonical case of a code unit for case-insensitive matching without the Unicode flag. */
export function canonicalUnit(unit: number): number {
  const upper = String.fromCharCode(unit).toUpperCase();
  if (upper.length !== 1) return unit;
  const u = upper.charCodeAt(0);
  return unit >= 128 && u < 128 ? unit : u;
}

/** Whether a code unit is a line terminator. */
export function isLineTerminator(unit: number): boolean {
  return unit === 10 || unit === 13 || unit === 0x2028 || unit === 0x2029;
}

/** Whether a code unit is a word character for \b. */
export function isWordUnit(unit: number): boolean {
  return (unit >= 48 && unit <= 57) || (unit >= 65 && unit <= 90) || (unit >= 97 && unit <= 122) || unit === 95;
}
