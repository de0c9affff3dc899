const SPECIAL = /[.*+?^${}()|[\]\\]/;
const SPECIALS = /[.*+?^${}()|[\]\\]/g;

/** The terms as one alternation taken literally, longest first so that it wins where terms overlap; null when there are none. */
export function termsPattern(terms: readonly string[]): string | null {
  const words: string[] = [];
  // Index terms are plain words nearly always: test before rewriting, as this runs for every row.
  for (const term of terms) if (term !== '') words.push(SPECIAL.test(term) ? term.replace(SPECIALS, '\\$&') : term);
  return words.length === 0 ? null : words.sort((a, b) => b.length - a.length).join('|');
}
