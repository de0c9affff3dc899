import { isList, valuesEqual, valueText, type ComputedValue } from '../values';
import { asTextArg, limitText, MAX_ITEMS, MAX_TEXT, nounOf, spendDeep, textOf, TOO_LONG, TOO_SLOW, type Builtin, type BuiltinCall } from './builtinCall';
import { PatternTooSlow } from './pattern/machine';
import { findMatches, patternProgram, substitute, type PatternMatch } from './pattern/search';
import type { Program } from './pattern/program';

const MAX_PATTERN = 500;

function program(source: string, call: BuiltinCall): Program {
  if (source.length > MAX_PATTERN) call.fail('Pattern is too long', 1);
  return patternProgram(source) ?? call.fail(`"${source}" isn't a valid pattern`, 1);
}

// Matching runs on the interface thread, so a pattern that backtracks without end (such as
// "(a+)+$") spends this cell's budget and fails instead of freezing the application.
function matches(text: string, source: string, call: BuiltinCall, limit: number): { program: Program; found: PatternMatch[] } {
  const p = program(source, call);
  try {
    return { program: p, found: findMatches(p, text, call.patternBudget, limit) };
  } catch (e) {
    if (e instanceof PatternTooSlow) call.fail(TOO_SLOW, 1);
    throw e;
  }
}

function replaced(args: readonly ComputedValue[], call: BuiltinCall, limit: number): string {
  const text = args[0] as string;
  const { program: p, found } = matches(text, args[1] as string, call, limit);
  let out = '';
  let at = 0;
  for (const m of found) {
    out += text.slice(at, m.from) + substitute(args[2] as string, m, text, p);
    at = m.to;
    limitText(out, call);
  }
  return limitText(out + text.slice(at), call);
}

function clampPosition(n: number, length: number): number {
  const whole = Number.isNaN(n) ? 0 : Math.trunc(n);
  return Math.max(0, Math.min(length, whole));
}

function pad(args: readonly ComputedValue[], atStart: boolean): string {
  const text = args[0] as string;
  const length = Math.min(args[1] as number, MAX_TEXT);
  const filler = args[2] as string;
  return atStart ? text.padStart(length, filler) : text.padEnd(length, filler);
}

/** The text functions, and name() of the people category. */
export const TEXT_FUNCTIONS: Readonly<Record<string, Builtin>> = {
  length: ([v = null]) => (isList(v) ? v.length : valueText(v).length),
  substring: ([text, start, end]) => {
    const s = text as string;
    const a = clampPosition(start as number, s.length);
    const b = end === undefined ? s.length : clampPosition(end as number, s.length);
    return a <= b ? s.slice(a, b) : s.slice(b, a);
  },
  contains: ([hay = null, needle = null], call) => {
    if (isList(hay)) {
      spendDeep(hay, call);
      spendDeep(needle, call);
      const text = textOf(needle, call);
      return hay.some((item) => valuesEqual(item, needle) || valueText(item) === text);
    }
    return asTextArg(hay, call, 0).includes(asTextArg(needle, call, 1));
  },
  test: ([text, pattern], call) => matches(text as string, pattern as string, call, 1).found.length > 0,
  match: ([text, pattern], call) => {
    const s = text as string;
    return matches(s, pattern as string, call, MAX_ITEMS).found.map((m) => s.slice(m.from, m.to));
  },
  replace: (args, call) => replaced(args, call, 1),
  replaceAll: (args, call) => replaced(args, call, Infinity),
  lower: ([text]) => (text as string).toLowerCase(),
  upper: ([text]) => (text as string).toUpperCase(),
  trim: ([text]) => (text as string).trim(),
  repeat: ([text, times], call) => {
    const s = text as string;
    const n = Math.floor(times as number);
    const count = Number.isNaN(n) || n < 0 ? 0 : n;
    // An endless count is too long even for empty text: the platform refuses it.
    if (count === Infinity || s.length * count > MAX_TEXT) call.fail(TOO_LONG);
    return s.repeat(count);
  },
  padStart: (args) => pad(args, true),
  padEnd: (args) => pad(args, false),
  startsWith: ([text, prefix]) => (text as string).startsWith(prefix as string),
  endsWith: ([text, suffix]) => (text as string).endsWith(suffix as string),
  format: ([v = null], call) => textOf(v, call),
  split: ([text, separator]) => (text as string).split(separator as string, MAX_ITEMS),
  link: ([label]) => label as string,
  name: ([v = null], call) => {
    if (isList(v)) {
      spendDeep(v, call);
      return v.map((item) => textOf(item, call));
    }
    if (typeof v === 'object' && v !== null && (v.kind === 'person' || v.kind === 'page')) return valueText(v);
    return call.fail(`name() expects a person, got ${nounOf(v)}`, 0);
  },
};
