import { OPTION_TYPES, nextColor } from '../schema';
import {
  isDateValue,
  isList,
  isTruthyWord,
  parseDateText,
  toStoredDate,
  valueText,
  type ComputedValue,
  type PropertyType,
  type SelectOption,
} from '../values';

/** The options a type change collects: found by name ignoring case, made when missing. */
export class OptionPool {
  readonly options: SelectOption[];

  constructor(
    initial: readonly SelectOption[],
    private readonly makeId: () => string,
  ) {
    this.options = [...initial];
  }

  /** The id of the option with that name, made with the next colour when missing. */
  idFor(name: string): string {
    const key = name.toLowerCase();
    const found = this.options.find((o) => o.name.toLowerCase() === key);
    if (found) return found.id;
    const option = { id: this.makeId(), name, color: nextColor(this.options.length) };
    this.options.push(option);
    return option.id;
  }
}

function firstStored(stored: unknown): string | undefined {
  const first = Array.isArray(stored) ? stored[0] : stored;
  return typeof first === 'string' && first !== '' ? first : undefined;
}

function parts(v: ComputedValue): string[] {
  const raw = isList(v) ? v.map(valueText) : typeof v === 'string' ? v.split(',') : v === null ? [] : [valueText(v)];
  return [...new Set(raw.map((p) => p.trim()).filter((p) => p !== ''))];
}

const NOT_NUMERIC = /[^0-9.eE+-]/g;

/**
 * A row's stored value under a property's new type, from its stored and computed values under
 * the old one; undefined is no value.
 */
export function convertValue(
  from: PropertyType,
  to: PropertyType,
  stored: unknown,
  computed: ComputedValue,
  pool: OptionPool,
): unknown {
  const betweenOptions = OPTION_TYPES.has(from) && OPTION_TYPES.has(to);
  switch (to) {
    case 'text':
    case 'url':
    case 'email':
    case 'phone': {
      const text = valueText(computed);
      return text === '' ? undefined : text;
    }
    case 'number': {
      if (typeof computed === 'number') return Number.isFinite(computed) ? computed : undefined;
      const digits = valueText(computed).replace(NOT_NUMERIC, '');
      const n = digits === '' ? NaN : Number(digits);
      return Number.isFinite(n) ? n : undefined;
    }
    case 'select':
    case 'status': {
      if (betweenOptions) return firstStored(stored);
      const first = isList(computed) ? (computed[0] ?? null) : computed;
      const name = valueText(first).trim();
      return name === '' ? undefined : pool.idFor(name);
    }
    case 'multi_select': {
      if (betweenOptions) {
        const one = firstStored(stored);
        const ids = Array.isArray(stored) ? stored.filter((x) => typeof x === 'string') : one ? [one] : [];
        return ids.length > 0 ? ids : undefined;
      }
      const ids = [...new Set(parts(computed).map((p) => pool.idFor(p)))];
      return ids.length > 0 ? ids : undefined;
    }
    case 'checkbox':
      if (typeof computed === 'boolean') return computed || undefined;
      return isTruthyWord(valueText(computed)) || undefined;
    case 'date': {
      if (isDateValue(computed)) {
        return computed.end === null
          ? { start: toStoredDate(computed.start, computed.time) }
          : { start: toStoredDate(computed.start, computed.time), end: toStoredDate(computed.end, computed.time) };
      }
      return parseDateText(valueText(computed));
    }
    case 'person': {
      if (from !== 'person' && from !== 'created_by' && from !== 'last_edited_by') return undefined;
      const people = (isList(computed) ? computed : [computed]).flatMap((v) =>
        typeof v === 'object' && v !== null && !isList(v) && v.kind === 'person' ? [v.id] : [],
      );
      return people.length > 0 ? people : undefined;
    }
    case 'files':
      return from === 'files' && Array.isArray(stored) && stored.length > 0 ? stored : undefined;
    default:
      return undefined;
  }
}
