import type { ComputedValue, DateValue, PageValue, PersonValue } from './computedValue';

type RecordValue = DateValue | PageValue | PersonValue;

function asRecord(v: ComputedValue): RecordValue | undefined {
  return typeof v === 'object' && v !== null && !Array.isArray(v) ? (v as RecordValue) : undefined;
}

function isEmptyLike(v: ComputedValue): boolean {
  return v === null || v === '' || (Array.isArray(v) && v.length === 0);
}

/** Whether two computed values are the same: "1" never equals 1, empty equals "" and []. */
export function valuesEqual(a: ComputedValue, b: ComputedValue): boolean {
  if (a === b) return true;
  if (a === null || b === null) return isEmptyLike(a) && isEmptyLike(b);
  if (Array.isArray(a) || Array.isArray(b)) {
    if (!Array.isArray(a) || !Array.isArray(b) || a.length !== b.length) return false;
    const x = a as readonly ComputedValue[];
    const y = b as readonly ComputedValue[];
    for (let i = 0; i < x.length; i++) if (!valuesEqual(x[i] ?? null, y[i] ?? null)) return false;
    return true;
  }
  const ra = asRecord(a);
  const rb = asRecord(b);
  if (!ra || !rb || ra.kind !== rb.kind) return false;
  if (ra.kind === 'date') return ra.start === (rb as DateValue).start && ra.end === (rb as DateValue).end;
  return ra.id === (rb as PageValue | PersonValue).id;
}

let textCollator = new Intl.Collator(undefined, { numeric: true });
let nameCollator = new Intl.Collator(undefined);
let collation = 0;

/** A number that changes whenever the collation locale does, so orders worked out earlier can be dropped. */
export function collationVersion(): number {
  return collation;
}

/** Sets the locale that texts, pages and persons are ordered in; undefined is the platform's own. */
export function setCollationLocale(locale: string | undefined): void {
  try {
    textCollator = new Intl.Collator(locale, { numeric: true });
    nameCollator = new Intl.Collator(locale);
    collation += 1;
  } catch {
    // An unknown locale tag keeps the previous order.
  }
}

/** The collator compareText uses at present; it changes with setCollationLocale. */
export function textCollatorNow(): Intl.Collator {
  return textCollator;
}

/** Locale-aware text order with digit runs compared as numbers ("item 2" before "item 10"). */
export function compareText(a: string, b: string): number {
  return textCollator.compare(a, b);
}

// By difference, except that a difference that is not a number (NaN involved, or the same
// infinity twice) would break any sort: equal infinities tie and NaN goes after every number.
function numberOrder(a: number, b: number): number {
  const d = a - b;
  if (!Number.isNaN(d)) return d;
  if (a === b) return 0;
  return (Number.isNaN(a) ? 1 : 0) - (Number.isNaN(b) ? 1 : 0);
}

/**
 * The order of two computed values of the same kind (negative, zero or positive), or
 * undefined when they cannot be compared.
 */
export function compareValues(a: ComputedValue, b: ComputedValue): number | undefined {
  if (typeof a === 'number' && typeof b === 'number') return numberOrder(a, b);
  if (typeof a === 'string' && typeof b === 'string') return textCollator.compare(a, b);
  if (typeof a === 'boolean' && typeof b === 'boolean') return a === b ? 0 : a ? 1 : -1;
  const ra = asRecord(a);
  const rb = asRecord(b);
  if (!ra || !rb || ra.kind !== rb.kind) return undefined;
  switch (ra.kind) {
    case 'date':
      return ra.start - (rb as DateValue).start;
    case 'page':
      return nameCollator.compare(ra.title, (rb as PageValue).title);
    case 'person':
      return nameCollator.compare(ra.name, (rb as PersonValue).name);
  }
}
