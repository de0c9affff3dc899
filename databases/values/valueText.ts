import type { ComputedValue, DateValue } from './computedValue';
import { formatDatePattern } from './datePattern';
import { cleanNumber } from './numberFormat';

function dateText(v: DateValue): string {
  const pattern = v.time ? 'MMMM D, YYYY h:mm A' : 'MMMM D, YYYY';
  const start = formatDatePattern(v.start, pattern);
  return v.end === null ? start : `${start} → ${formatDatePattern(v.end, pattern)}`;
}

/** The text form of a computed value: what it shows as in text contexts and joins. */
export function valueText(v: ComputedValue): string {
  if (v === null) return '';
  switch (typeof v) {
    case 'number':
      // String() is the shortest round-trip text, and gives "NaN" and "Infinity" as they are.
      return String(cleanNumber(v));
    case 'string':
      return v;
    case 'boolean':
      return v ? 'true' : 'false';
  }
  if (Array.isArray(v)) return (v as readonly ComputedValue[]).map(valueText).join(', ');
  const r = v as Exclude<ComputedValue, null | number | string | boolean | readonly ComputedValue[]>;
  switch (r.kind) {
    case 'date':
      return dateText(r);
    case 'page':
      return r.title;
    case 'person':
      return r.name;
    default: {
      const never: never = r;
      return String(never);
    }
  }
}
