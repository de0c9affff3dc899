import { isDateValue, isList, type ComputedValue } from '../values';
import { asNumberArg, textOf, type Builtin, type BuiltinCall } from './builtinCall';

const LEADING_NUMBER = /^[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?/;

// The numbers of a variadic call: lists opened one level, empty values dropped.
function numbers(args: readonly ComputedValue[], call: BuiltinCall): number[] {
  const out: number[] = [];
  args.forEach((arg, i) => {
    for (const v of isList(arg) ? arg : [arg]) if (v !== null) out.push(asNumberArg(v, call, i));
  });
  return out;
}

function unary(f: (x: number) => number): Builtin {
  return ([x]) => f(x as number);
}

function binary(f: (a: number, b: number) => number): Builtin {
  return ([a, b]) => f(a as number, b as number);
}

/** round(x × 10^p) / 10^p with halves toward positive infinity; negative places round to tens, hundreds… */
export function roundTo(x: number, places: number): number {
  const p = Math.trunc(places);
  if (p >= 0) {
    const f = 10 ** p;
    return Math.round(x * f) / f;
  }
  const f = 10 ** -p;
  return Math.round(x / f) * f;
}

function median(xs: number[]): number | null {
  if (xs.length === 0) return null;
  const sorted = [...xs].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  const upper = sorted[mid] as number;
  return sorted.length % 2 === 1 ? upper : ((sorted[mid - 1] as number) + upper) / 2;
}

/** The number functions. */
export const NUMBER_FUNCTIONS: Readonly<Record<string, Builtin>> = {
  toNumber: ([v = null], call) => {
    if (typeof v === 'number') return v;
    if (typeof v === 'boolean') return v ? 1 : 0;
    if (isDateValue(v)) return v.start;
    const m = LEADING_NUMBER.exec(textOf(v, call).replace(/[,\s]/g, ''));
    return m ? Number(m[0]) : null;
  },
  add: binary((a, b) => a + b),
  subtract: binary((a, b) => a - b),
  multiply: binary((a, b) => a * b),
  divide: ([a, b], call) => ((b as number) === 0 ? call.fail('Division by zero') : (a as number) / (b as number)),
  mod: binary((a, b) => a % b),
  pow: binary((a, b) => a ** b),
  abs: unary(Math.abs),
  ceil: unary(Math.ceil),
  floor: unary(Math.floor),
  round: ([x, places]) => roundTo(x as number, places === undefined ? 0 : (places as number)),
  sqrt: unary(Math.sqrt),
  cbrt: unary(Math.cbrt),
  exp: unary(Math.exp),
  ln: unary(Math.log),
  log10: unary(Math.log10),
  log2: unary(Math.log2),
  sign: unary(Math.sign),
  min: (args, call) => {
    const xs = numbers(args, call);
    return xs.length ? xs.reduce((a, b) => Math.min(a, b)) : null;
  },
  max: (args, call) => {
    const xs = numbers(args, call);
    return xs.length ? xs.reduce((a, b) => Math.max(a, b)) : null;
  },
  sum: (args, call) => numbers(args, call).reduce((a, b) => a + b, 0),
  mean: (args, call) => {
    const xs = numbers(args, call);
    return xs.length ? xs.reduce((a, b) => a + b, 0) / xs.length : null;
  },
  median: (args, call) => median(numbers(args, call)),
  pi: () => Math.PI,
  e: () => Math.E,
};
