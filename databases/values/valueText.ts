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
  return Array.isArray(v) ? (listText(v as readonly ComputedValue[], Infinity) as string) : scalarText(v);
}

/**
 * The text form of a value when it has at most `limit` characters, else undefined. A list is
 * read only until its text passes the limit, so a list holding the same long list many times
 * over costs no more than the limit.
 */
export function valueTextWithin(v: ComputedValue, limit: number): string | undefined {
  const text = Array.isArray(v) ? listText(v as readonly ComputedValue[], limit) : scalarText(v);
  return text !== undefined && text.length <= limit ? text : undefined;
}

// Items joined with ", ", nested lists flattened the same way.
function listText(list: readonly ComputedValue[], limit: number): string | undefined {
  const parts: string[] = [];
  let length = 0;
  const add = (text: string): boolean => {
    length += text.length;
    parts.push(text);
    return length <= limit;
  };
  const walk = (items: readonly ComputedValue[]): boolean => {
    for (let i = 0; i < items.length; i++) {
      if (i > 0 && !add(', ')) return false;
      const item = items[i] ?? null;
      if (!(Array.isArray(item) ? walk(item as readonly ComputedValue[]) : add(scalarText(item)))) return false;
    }
    return true;
  };
  return walk(list) ? parts.join('') : undefined;
}

function scalarText(v: ComputedValue): string {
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
