import { compareText, textCollatorNow } from './compare';

/** A text with what sorting it needs, worked out once: a key for plain ASCII text, else the text alone. */
export interface TextSortKey {
  readonly text: string;
  /** Compared as a plain string, orders exactly as the collator does; null when the collator must compare. */
  readonly key: string | null;
}

// The collator's order of the printable ASCII characters, read off the collator itself: each
// character's place among the groups equal at the base level, and whether it is the upper
// case of its group. Only locales whose tailoring leaves ASCII alone (no contractions such
// as the Czech "ch" or the Danish "aa") use it.
interface AsciiOrder {
  /** Primary weight by character code. */
  readonly primary: Uint16Array;
  readonly upper: Uint8Array;
  readonly digitMark: number;
}

const FIRST = 0x20;
const LAST = 0x7e;
const MAX_DIGIT_RUN = 200;
// Longer texts are left to the collator: their key would be built from too many arguments.
const MAX_KEY_TEXT = 10_000;
const PLAIN_ASCII_LOCALES: ReadonlySet<string> = new Set([
  'en', 'de', 'fr', 'it', 'pt', 'nl', 'ja', 'zh', 'ko', 'ru', 'uk', 'el', 'he', 'ar', 'hi', 'th', 'id', 'ms',
]);

let order: AsciiOrder | null | undefined;
let orderFor: Intl.Collator | undefined;

function asciiOrder(): AsciiOrder | null {
  const collator = textCollatorNow();
  if (orderFor === collator && order !== undefined) return order;
  orderFor = collator;
  const options = collator.resolvedOptions();
  const language = options.locale.split('-')[0] ?? '';
  if (!PLAIN_ASCII_LOCALES.has(language) || options.collation !== 'default' || options.caseFirst !== 'false' || !options.numeric) {
    return (order = null);
  }
  const chars: string[] = [];
  for (let c = FIRST; c <= LAST; c++) chars.push(String.fromCharCode(c));
  chars.sort((a, b) => collator.compare(a, b));
  const base = new Intl.Collator(options.locale, { numeric: true, sensitivity: 'base' });
  const primary = new Uint16Array(LAST + 1);
  const upper = new Uint8Array(LAST + 1);
  let rank = 0;
  chars.forEach((ch, i) => {
    const sameGroup = i > 0 && base.compare(chars[i - 1] as string, ch) === 0;
    if (!sameGroup) rank++;
    // Weights start above the separator between the two halves of a key.
    primary[ch.charCodeAt(0)] = 0x20 + rank;
    upper[ch.charCodeAt(0)] = sameGroup ? 1 : 0;
  });
  return (order = { primary, upper, digitMark: primary[0x30] as number });
}

// The primary half (digit runs by their value, leading zeros dropped, case ignored), a
// separator below every weight, then the case of each letter: the collator compares all
// primaries before any case difference.
function asciiKey(text: string, o: AsciiOrder): string | null {
  if (text.length > MAX_KEY_TEXT) return null;
  const primary: number[] = [];
  const cases: number[] = [];
  for (let i = 0; i < text.length; ) {
    const c = text.charCodeAt(i);
    if (c < FIRST || c > LAST) return null;
    if (c >= 0x30 && c <= 0x39) {
      let end = i;
      while (end < text.length && text.charCodeAt(end) >= 0x30 && text.charCodeAt(end) <= 0x39) end++;
      let start = i;
      while (start < end - 1 && text.charCodeAt(start) === 0x30) start++;
      if (end - start > MAX_DIGIT_RUN) return null;
      primary.push(o.digitMark, 0x20 + end - start);
      for (let d = start; d < end; d++) primary.push(text.charCodeAt(d));
      i = end;
      continue;
    }
    primary.push(o.primary[c] as number);
    cases.push(o.upper[c] ? 0x32 : 0x31);
    i++;
  }
  primary.push(0x01, ...cases);
  return String.fromCharCode(...primary);
}

/** The sort key of a text, to be made once per row and compared with compareTextKeys. */
export function textSortKey(text: string): TextSortKey {
  const o = asciiOrder();
  return { text, key: o ? asciiKey(text, o) : null };
}

/** Compares two sort keys in exactly the order of compareText, without the collator when both are plain ASCII. */
export function compareTextKeys(a: TextSortKey, b: TextSortKey): number {
  const x = a.key;
  const y = b.key;
  if (x !== null && y !== null) return x === y ? 0 : x < y ? -1 : 1;
  return compareText(a.text, b.text);
}
