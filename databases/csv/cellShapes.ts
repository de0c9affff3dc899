import { normaliseLink } from '../values';

// Character tests for CSV cells, written as loops over character codes: inference runs them
// on every cell of a column, where a regular expression per cell costs more than the reading.

/** Flags of a number cell: it ends with a percent sign. */
export const NUMBER_PERCENT = 1;
/** Flags of a number cell: it carries a dollar sign. */
export const NUMBER_DOLLAR = 2;
/** Flags of a number cell: it carries a euro sign. */
export const NUMBER_EURO = 4;
/** Flags of a number cell: it carries a pound sign. */
export const NUMBER_POUND = 8;
/** Flags of a number cell: its digits are grouped by commas. */
export const NUMBER_GROUPED = 16;

const PLUS = 0x2b;
const MINUS = 0x2d;
const COMMA = 0x2c;
const DOT = 0x2e;
const PERCENT = 0x25;
const SLASH = 0x2f;
const COLON = 0x3a;

/** Whether a character code is white space as regular expressions' \s and String.trim see it. */
export function isSpaceCode(c: number): boolean {
  if (c <= 0x20) return c === 0x20 || (c >= 0x09 && c <= 0x0d);
  if (c < 0xa0) return false;
  return (
    c === 0xa0 || c === 0x1680 || (c >= 0x2000 && c <= 0x200a) || c === 0x2028 || c === 0x2029 ||
    c === 0x202f || c === 0x205f || c === 0x3000 || c === 0xfeff
  );
}

function isDigitCode(c: number): boolean {
  return c >= 0x30 && c <= 0x39;
}

/** Whether a text is one or more ASCII digits and nothing else. */
export function isDigits(v: string): boolean {
  for (let i = 0; i < v.length; i++) if (!isDigitCode(v.charCodeAt(i))) return false;
  return v.length > 0;
}

// Currency symbols a number cell may carry, with the flag each one sets (yen, rupee and won
// have no number format of their own).
function currencyFlag(c: number): number {
  switch (c) {
    case 0x24:
      return NUMBER_DOLLAR;
    case 0x20ac:
      return NUMBER_EURO;
    case 0xa3:
      return NUMBER_POUND;
    case 0xa5:
    case 0x20b9:
    case 0x20a9:
      return 0;
    default:
      return -1;
  }
}

/**
 * The flags of a number cell as spreadsheets write them (a sign, a currency symbol, digit
 * groups, decimals, a percent sign), or -1 when the trimmed text is not one. The shape is
 * `^[-+]?[$€£¥₹₩]?\s?[-+]?(\d{1,3}(,\d{3})+|\d+)(\.\d+)?\s?%?$`, read left to right.
 */
export function numberShape(v: string): number {
  let i = 0;
  let flags = 0;
  let c = v.charCodeAt(0);
  if (c === PLUS || c === MINUS) c = v.charCodeAt(++i);
  const currency = currencyFlag(c);
  if (currency >= 0) {
    flags |= currency;
    c = v.charCodeAt(++i);
  }
  if (isSpaceCode(c)) c = v.charCodeAt(++i);
  if (c === PLUS || c === MINUS) c = v.charCodeAt(++i);
  const start = i;
  while (isDigitCode(c)) c = v.charCodeAt(++i);
  const run = i - start;
  if (run === 0) return -1;
  if (c === COMMA) {
    // Groups need one to three leading digits, then exactly three digits after each comma.
    if (run > 3) return -1;
    while (c === COMMA) {
      const digits = isDigitCode(v.charCodeAt(i + 1)) && isDigitCode(v.charCodeAt(i + 2)) && isDigitCode(v.charCodeAt(i + 3));
      if (!digits || isDigitCode(v.charCodeAt(i + 4))) return -1;
      i += 4;
      c = v.charCodeAt(i);
    }
    flags |= NUMBER_GROUPED;
  }
  if (c === DOT) {
    c = v.charCodeAt(++i);
    if (!isDigitCode(c)) return -1;
    while (isDigitCode(c)) c = v.charCodeAt(++i);
  }
  if (isSpaceCode(c)) c = v.charCodeAt(++i);
  if (c === PERCENT) {
    flags |= NUMBER_PERCENT;
    i++;
  }
  return i === v.length ? flags : -1;
}

function isAsciiLetter(c: number): boolean {
  const lower = c | 0x20;
  return lower >= 0x61 && lower <= 0x7a;
}

function isLabelCode(c: number): boolean {
  return isAsciiLetter(c) || isDigitCode(c) || c === MINUS;
}

function isXn(v: string, i: number): boolean {
  return (v.charCodeAt(i) | 0x20) === 0x78 && (v.charCodeAt(i + 1) | 0x20) === 0x6e;
}

// The length of "http://" or "https://" (any case) at the start, or 0.
function schemeLength(v: string): number {
  if ((v.charCodeAt(0) | 0x20) !== 0x68 || (v.charCodeAt(1) | 0x20) !== 0x74) return 0;
  if ((v.charCodeAt(2) | 0x20) !== 0x74 || (v.charCodeAt(3) | 0x20) !== 0x70) return 0;
  const i = (v.charCodeAt(4) | 0x20) === 0x73 ? 5 : 4;
  return v.charCodeAt(i) === COLON && v.charCodeAt(i + 1) === SLASH && v.charCodeAt(i + 2) === SLASH ? i + 3 : 0;
}

// Links the platform's URL parser is certain to accept as http or https: a host of plain
// labels whose last label starts with a letter (so it is never read as an IP address), no
// encoded labels, then printable characters. Anything else takes the parser's own check.
function isPlainLink(v: string, from: number): boolean {
  const n = v.length;
  let i = from;
  for (;;) {
    const label = i;
    while (i < n && isLabelCode(v.charCodeAt(i))) {
      // "xn--" marks an encoded label, which the parser decodes and may refuse.
      if (v.charCodeAt(i) === MINUS && i - label >= 3 && v.charCodeAt(i - 1) === MINUS && isXn(v, i - 3)) return false;
      i++;
    }
    if (i === label) return false;
    if (v.charCodeAt(i) !== DOT) {
      if (!isAsciiLetter(v.charCodeAt(label))) return false;
      break;
    }
    i++;
  }
  if (i === n) return true;
  const c = v.charCodeAt(i);
  if (c !== SLASH && c !== 0x3f && c !== 0x23) return false;
  for (i++; i < n; i++) {
    const d = v.charCodeAt(i);
    if (d < 0x21 || d > 0x7e) return false;
  }
  return true;
}

/** Whether a trimmed cell is a link a url column accepts: http or https, and readable as a link. */
export function isLinkCell(v: string): boolean {
  const from = schemeLength(v);
  if (from === 0) return false;
  return isPlainLink(v, from) || normaliseLink(v) !== undefined;
}
