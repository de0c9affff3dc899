/** Month names, January first. */
export const MONTH_NAMES = [
  'January', 'February', 'March', 'April', 'May', 'June',
  'July', 'August', 'September', 'October', 'November', 'December',
] as const;

/** Weekday names, Sunday first (the order of Date.getDay). */
export const WEEKDAY_NAMES = ['Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday'] as const;

type Field = (d: Date) => string;

const pad2 = (n: number): string => (n < 10 ? `0${n}` : String(n));
const hour12 = (d: Date): number => d.getHours() % 12 || 12;

function ordinal(n: number): string {
  const tens = n % 100;
  if (tens >= 11 && tens <= 13) return `${n}th`;
  switch (n % 10) {
    case 1:
      return `${n}st`;
    case 2:
      return `${n}nd`;
    case 3:
      return `${n}rd`;
    default:
      return `${n}th`;
  }
}

// Tried in this order at every position, so longer tokens win over their prefixes.
const TOKENS: readonly (readonly [string, Field])[] = [
  ['YYYY', (d) => String(d.getFullYear()).padStart(4, '0')],
  ['YY', (d) => String(d.getFullYear()).padStart(4, '0').slice(-2)],
  ['MMMM', (d) => MONTH_NAMES[d.getMonth()] ?? ''],
  ['MMM', (d) => (MONTH_NAMES[d.getMonth()] ?? '').slice(0, 3)],
  ['MM', (d) => pad2(d.getMonth() + 1)],
  ['M', (d) => String(d.getMonth() + 1)],
  ['Do', (d) => ordinal(d.getDate())],
  ['DD', (d) => pad2(d.getDate())],
  ['D', (d) => String(d.getDate())],
  ['dddd', (d) => WEEKDAY_NAMES[d.getDay()] ?? ''],
  ['ddd', (d) => (WEEKDAY_NAMES[d.getDay()] ?? '').slice(0, 3)],
  ['HH', (d) => pad2(d.getHours())],
  ['H', (d) => String(d.getHours())],
  ['hh', (d) => pad2(hour12(d))],
  ['h', (d) => String(hour12(d))],
  ['mm', (d) => pad2(d.getMinutes())],
  ['A', (d) => (d.getHours() < 12 ? 'AM' : 'PM')],
  ['a', (d) => (d.getHours() < 12 ? 'am' : 'pm')],
];

/** A compiled pattern: literal texts and date fields in order. */
type Piece = string | Field;

const compiled = new Map<string, readonly Piece[]>();
const COMPILED_LIMIT = 1000;

function compile(pattern: string): readonly Piece[] {
  const pieces: Piece[] = [];
  let literal = '';
  let i = 0;
  scan: while (i < pattern.length) {
    if (pattern[i] === '[') {
      const close = pattern.indexOf(']', i + 1);
      if (close >= 0) {
        literal += pattern.slice(i + 1, close);
        i = close + 1;
        continue;
      }
    }
    for (const [token, field] of TOKENS) {
      if (pattern.startsWith(token, i)) {
        if (literal) pieces.push(literal);
        literal = '';
        pieces.push(field);
        i += token.length;
        continue scan;
      }
    }
    literal += pattern[i];
    i += 1;
  }
  if (literal) pieces.push(literal);
  return pieces;
}

/** An instant written with a date pattern: bracketed text verbatim, pattern letters replaced, anything else copied. */
export function formatDatePattern(t: number, pattern: string): string {
  let pieces = compiled.get(pattern);
  if (!pieces) {
    // Formulas can build patterns at run time; keep the cache bounded.
    if (compiled.size >= COMPILED_LIMIT) compiled.clear();
    pieces = compile(pattern);
    compiled.set(pattern, pieces);
  }
  const d = new Date(t);
  if (Number.isNaN(d.getTime())) return '';
  let out = '';
  for (const piece of pieces) out += typeof piece === 'string' ? piece : piece(d);
  return out;
}
