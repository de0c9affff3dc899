import { termsPattern } from './termsPattern';

const BEFORE = 50;
const AFTER = 110;

/** The case-blind matcher of any of the terms, taken literally; null when there are none. */
export function termsMatcher(terms: readonly string[]): RegExp | null {
  const words = termsPattern(terms);
  return words === null ? null : new RegExp(words, 'i');
}

/**
 * The excerpt of a text around the earliest occurrence of any term (case-insensitive): from
 * 50 characters before it to 110 after, line breaks shown as " · ", runs of blanks as one,
 * with "…" where the text goes on. Null when no term occurs.
 */
export function snippetOf(text: string, terms: readonly string[]): string | null {
  return snippetWith(text, termsMatcher(terms));
}

/** The excerpt as `snippetOf` builds it, for a matcher the caller already has. */
export function snippetWith(text: string, matcher: RegExp | null): string | null {
  if (text === '' || matcher === null) return null;
  // One case-blind scan that stops at the first match, rather than a lower-cased copy of a text
  // of up to 200,000 characters for every hit at every keystroke.
  const first = text.search(matcher);
  if (first < 0) return null;
  const start = Math.max(0, first - BEFORE);
  const end = Math.min(text.length, first + AFTER);
  let excerpt = text.slice(start, end);
  // Most excerpts hold no line break and no run of blanks: skip the rewrites they would not change.
  if (excerpt.includes('\n')) excerpt = excerpt.replace(/\s*\n\s*/g, ' · ');
  excerpt = excerpt.replace(/[ \t]{2,}|\t/g, ' ').trim();
  return `${start > 0 ? '…' : ''}${excerpt}${end < text.length ? '…' : ''}`;
}
