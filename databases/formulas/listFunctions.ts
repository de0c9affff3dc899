import { compareText, compareValues, isList, valuesEqual, valueText, type ComputedValue } from '../values';
import { LIST_TOO_LONG, limitText, MAX_ITEMS, spendDeep, textOf, type Builtin } from './builtinCall';

type List = readonly ComputedValue[];

function position(n: number, length: number): number {
  const whole = Number.isNaN(n) ? 0 : Math.trunc(n);
  return whole < 0 ? length + whole : whole;
}

// A key that is equal for exactly the values valuesEqual calls equal, so unique() runs in
// linear time over long relation lists; NaN equals nothing, so it has no key.
function equalityKey(v: ComputedValue): string | undefined {
  if (v === null || v === '' || (isList(v) && v.length === 0)) return 'E';
  switch (typeof v) {
    case 'number':
      return Number.isNaN(v) ? undefined : `n${v}`;
    case 'string':
      return `s${v}`;
    case 'boolean':
      return `b${v}`;
  }
  if (isList(v)) {
    const keys = v.map(equalityKey);
    return keys.includes(undefined) ? undefined : `l${JSON.stringify(keys)}`;
  }
  if (v.kind === 'date') return `d${v.start}|${v.end}`;
  return `${v.kind}${v.id}`;
}

/** The list functions (the ones evaluated item by item are special forms of the evaluator). */
export const LIST_FUNCTIONS: Readonly<Record<string, Builtin>> = {
  join: ([list, separator], call) => {
    const items = list as List;
    const sep = separator as string;
    let out = '';
    for (let i = 0; i < items.length; i++) {
      out = limitText(out + (i > 0 ? sep : '') + textOf(items[i] ?? null, call), call);
    }
    return out;
  },
  at: ([list, index]) => {
    const items = list as List;
    return items[position(index as number, items.length)] ?? null;
  },
  first: ([list]) => (list as List)[0] ?? null,
  last: ([list]) => {
    const items = list as List;
    return items[items.length - 1] ?? null;
  },
  // Array slicing already counts negative positions from the end and drops fractions.
  slice: ([list, start, end]) => (list as List).slice(start as number, end === undefined ? undefined : (end as number)),
  concat: (args, call) => {
    if (args.every((a) => typeof a === 'string')) return limitText(args.join(''), call);
    const out: ComputedValue[] = [];
    for (const a of args) {
      if (isList(a)) out.push(...a);
      else out.push(a);
      if (out.length > MAX_ITEMS) call.fail(LIST_TOO_LONG);
    }
    return out;
  },
  sort: ([list], call) => {
    spendDeep(list as List, call);
    return [...(list as List)].sort((a, b) => compareValues(a, b) ?? compareText(valueText(a), valueText(b)));
  },
  reverse: ([list]) => [...(list as List)].reverse(),
  unique: ([list], call) => {
    spendDeep(list as List, call);
    const seen = new Set<string>();
    return (list as List).filter((v) => {
      const key = equalityKey(v);
      if (key === undefined) return true;
      if (seen.has(key)) return false;
      seen.add(key);
      return true;
    });
  },
  includes: ([list, value = null], call) => {
    spendDeep(list as List, call);
    spendDeep(value, call);
    return (list as List).some((item) => valuesEqual(item, value) || (typeof value === 'string' && valueText(item) === value));
  },
  flat: ([list], call) => {
    const items = list as List;
    let total = 0;
    for (const v of items) total += isList(v) ? v.length : 1;
    if (total > MAX_ITEMS) call.fail(LIST_TOO_LONG);
    return items.flatMap((v) => (isList(v) ? v : [v]));
  },
};
