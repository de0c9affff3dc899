const BEFORE = 50;
const AFTER = 110;

/**
 * The excerpt of a text around the earliest occurrence of any term (case-insensitive): from
 * 50 characters before it to 110 after, line breaks shown as " · ", runs of blanks as one,
 * with "…" where the text goes on. Null when no term occurs.
 */
export function snippetOf(text: string, terms: readonly string[]): string | null {
  if (text === '' || terms.length === 0) return null;
  const lower = text.toLowerCase();
  let first = -1;
  for (const term of terms) {
    if (term === '') continue;
    const at = lower.indexOf(term.toLowerCase());
    if (at >= 0 && (first < 0 || at < first)) first = at;
  }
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
