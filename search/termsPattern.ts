/** The terms as one alternation taken literally, longest first so that it wins where terms overlap; null when there are none. */
export function termsPattern(terms: readonly string[]): string | null {
  const words = terms.filter((term) => term !== '').map((term) => term.replace(/[.*+?^${}()|[\]\\]/g, '\\$&'));
  return words.length === 0 ? null : words.sort((a, b) => b.length - a.length).join('|');
}
