import { termsPattern } from './termsPattern';

const BEFORE = 50;
const AFTER = 110;

/**
 * The excerpt of a text around the earliest occurrence of any term (case-insensitive): from
 * 50 characters before it to 110 after, line breaks shown as " · ", runs of blanks as one,
 * with "…" where the text goes on. Null when no term occurs.
 */
export function snippetOf(text: string, terms: readonly string[]): string | null {
  const words = termsPattern(terms);
  if (text === '' || words === null) return null;
  // One case-blind scan that stops at the first match, rather than a lower-cased copy of a text
  // of up to 200,000 characters for every hit at every keystroke.
  const first = text.search(new RegExp(words, 'i'));
  if (first < 0) return null;
  const start = Math.max(0, first - BEFORE);
  const end = Math.min(text.length, first + AFTER);
  const excerpt = text
    .slice(start, end)
    .replace(/\s*\n\s*/g, ' · ')
    .replace(/[ \t]+/g, ' ')
    .trim();
  return `${start > 0 ? '…' : ''}${excerpt}${end < text.length ? '…' : ''}`;
}
