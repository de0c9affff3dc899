import { formulaError, type FormulaError } from './formulaError';

/** The kinds of formula token. */
export type TokenKind = 'number' | 'text' | 'ident' | 'op';

/** One token of a formula: its kind, its source text, its value (numbers and texts) and its span. */
export interface Token {
  readonly kind: TokenKind;
  /** The token exactly as written, quotes included. */
  readonly text: string;
  /** The number read for a number token, the unescaped text for a text token, else the source text. */
  readonly value: number | string;
  readonly from: number;
  readonly to: number;
}

/** The tokens of a whole formula, or the first lexical error. */
export type TokenizeResult = { readonly tokens: readonly Token[] } | { readonly error: FormulaError };

// Two-character operators first so the longest one wins.
const OPERATORS = ['==', '!=', '<=', '>=', '&&', '||', '+', '-', '*', '/', '%', '^', '<', '>', '!', '?', ':', '(', ')', '[', ']', ',', '.', '='];

function isDigit(c: number): boolean {
  return c >= 48 && c <= 57;
}

/** Whether a UTF-16 code unit may start an identifier: A–Z, a–z, "_" or anything from U+00C0 up. */
export function isIdentStart(c: number): boolean {
  return (c >= 65 && c <= 90) || (c >= 97 && c <= 122) || c === 95 || c >= 0xc0;
}

function isIdentPart(c: number): boolean {
  return isIdentStart(c) || isDigit(c);
}

function isSpace(c: string): boolean {
  return /\s/.test(c);
}

// Straight quotes close themselves; either curly opening closes at a right curly or straight double quote.
function closes(open: string, c: string): boolean {
  if (open === '"' || open === "'") return c === open;
  return c === '”' || c === '"';
}

function readText(src: string, start: number): { value: string; end: number } | undefined {
  const open = src.charAt(start);
  let value = '';
  let i = start + 1;
  while (i < src.length) {
    const c = src.charAt(i);
    if (closes(open, c)) return { value, end: i + 1 };
    if (c === '\\' && i + 1 < src.length) {
      const next = src.charAt(i + 1);
      value += next === 'n' ? '\n' : next === 't' ? '\t' : next;
      i += 2;
    } else {
      value += c;
      i++;
    }
  }
  return undefined;
}

function readNumberEnd(src: string, start: number): number {
  let i = start;
  while (isDigit(src.charCodeAt(i))) i++;
  if (src.charAt(i) === '.' && isDigit(src.charCodeAt(i + 1))) {
    i++;
    while (isDigit(src.charCodeAt(i))) i++;
  }
  const e = src.charAt(i);
  if (e === 'e' || e === 'E') {
    let j = i + 1;
    const sign = src.charAt(j);
    if (sign === '+' || sign === '-') j++;
    // A sign alone is not an exponent: "2e+x" stays the number 2 followed by "e".
    if (isDigit(src.charCodeAt(j))) {
      while (isDigit(src.charCodeAt(j))) j++;
      i = j;
    }
  }
  return i;
}

/**
 * A double-quoted text literal that reads back as exactly `value`: only backslashes and double
 * quotes are escaped (JSON's other escapes such as \r or \u0001 would read back differently).
 */
export function textLiteral(value: string): string {
  return '"' + value.replace(/[\\"]/g, (c) => '\\' + c) + '"';
}

/** Reads a formula into tokens, skipping white space and comments; usable on its own by renames and highlighting. */
export function tokenize(src: string): TokenizeResult {
  const tokens: Token[] = [];
  let i = 0;
  while (i < src.length) {
    const c = src.charAt(i);
    const code = src.charCodeAt(i);
    if (isSpace(c)) {
      i++;
      continue;
    }
    if (src.startsWith('/*', i)) {
      const close = src.indexOf('*/', i + 2);
      i = close < 0 ? src.length : close + 2;
      continue;
    }
    if (isDigit(code) || (c === '.' && isDigit(src.charCodeAt(i + 1)))) {
      const end = readNumberEnd(src, i);
      const text = src.slice(i, end);
      tokens.push({ kind: 'number', text, value: Number(text), from: i, to: end });
      i = end;
      continue;
    }
    if (c === '"' || c === "'" || c === '“' || c === '”') {
      const read = readText(src, i);
      if (!read) return { error: formulaError('Text is missing its closing quote', i, src.length) };
      tokens.push({ kind: 'text', text: src.slice(i, read.end), value: read.value, from: i, to: read.end });
      i = read.end;
      continue;
    }
    if (isIdentStart(code)) {
      let end = i + 1;
      while (end < src.length && isIdentPart(src.charCodeAt(end))) end++;
      const text = src.slice(i, end);
      tokens.push({ kind: 'ident', text, value: text, from: i, to: end });
      i = end;
      continue;
    }
    const op = OPERATORS.find((o) => src.startsWith(o, i));
    if (!op) return { error: formulaError(`Unexpected character "${c}"`, i, i + 1) };
    tokens.push({ kind: 'op', text: op, value: op, from: i, to: i + op.length });
    i += op.length;
  }
  return { tokens };
}
