/**
 * The signs of Markdown a pasted text is checked for. Line patterns use the multiline
 * flag; each pattern counts once however often it occurs.
 */
const MARKDOWN_SIGNS: readonly RegExp[] = [
  /^#{1,6}[ \t]+\S/m, // heading
  /^[ \t]*[-*+][ \t]+\S/m, // bullet
  /^[ \t]*\d+[.)][ \t]+\S/m, // numbered item
  /^[ \t]*[-*][ \t]+\[[ xX]\]\s/m, // task item
  /^```/m, // code fence
  /^>[ \t]+\S/m, // quote
  /\*\*[^*\n]+\*\*/, // bold run
  /\[[^\]\n]*\]\(https?:[^\s)]*\)/, // link to a web address
  /^[ \t]*\|.*\|[ \t]*$/m, // table row
  /^---[ \t]*$/m, // rule
];

/**
 * Whether a pasted plain text should be read as Markdown: two different signs, or one
 * sign in a text of more than one line.
 */
export function looksLikeMarkdown(text: string): boolean {
  if (text.length < 3) return false;
  let signs = 0;
  for (const sign of MARKDOWN_SIGNS) if (sign.test(text)) signs += 1;
  return signs >= 2 || (signs >= 1 && text.includes('\n'));
}
