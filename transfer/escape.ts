/** Escapes text for HTML text and attribute values; apostrophes stay as they are. */
export function escapeHtml(text: string): string {
  return text.replace(/[&<>"]/g, (char) => HTML_ENTITIES[char]!);
}

const HTML_ENTITIES: Readonly<Record<string, string>> = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' };

/** Escapes Markdown's active characters with a backslash each. */
export function escapeMarkdown(text: string): string {
  return text.replace(/[\\`*_[\]#<>|]/g, '\\$&');
}

const SAFE_PREFIXES = ['http:', 'https:', 'mailto:', 'tel:', '#', '/', './', '../'];

/**
 * A link target that cannot run anything: kept when it is a web, mail or phone address, an
 * anchor or a relative path (no ":" at all), otherwise "#". Inline pictures are kept for images.
 */
export function safeTarget(href: string, image = false): string {
  const trimmed = href.trim();
  const lower = trimmed.toLowerCase();
  if (SAFE_PREFIXES.some((prefix) => lower.startsWith(prefix)) || !trimmed.includes(':')) return trimmed;
  if (image && lower.startsWith('data:image/')) return trimmed;
  return '#';
}

/**
 * Percent-encodes what may not stand in an address or would end a Markdown link (spaces,
 * brackets, parentheses, line breaks), leaving existing "%XX" escapes as they are.
 */
export function encodeTarget(href: string): string {
  return href.replace(/%(?![0-9A-Fa-f]{2})|[^A-Za-z0-9\-._~:/?#@!$&'*+,;=%]/gu, encodeChar);
}

function encodeChar(char: string): string {
  try {
    // encodeURIComponent leaves parentheses alone, but one of them would end a Markdown link.
    return encodeURIComponent(char).replace(/[()]/g, (paren) => (paren === '(' ? '%28' : '%29'));
  } catch {
    // A lone surrogate has no UTF-8 form; it stands as the replacement character.
    return '%EF%BF%BD';
  }
}

/** A Markdown link target: safe, then encoded so nothing in it can end the link early. */
export function markdownTarget(href: string, image = false): string {
  return encodeTarget(safeTarget(href, image));
}

/** Inline code in Markdown: fenced by a backtick run longer than any inside, padded where the code touches one. */
export function markdownCode(code: string): string {
  const fence = '`'.repeat(longestRun(code, '`') + 1);
  const pad = code.startsWith('`') || code.endsWith('`') || (code.startsWith(' ') && code.endsWith(' ') && code.trim() !== '');
  return pad ? `${fence} ${code} ${fence}` : `${fence}${code}${fence}`;
}

/** The fence of a Markdown code block: one backtick longer than the longest run inside, at least three. */
export function codeFence(code: string): string {
  return '`'.repeat(Math.max(3, longestRun(code, '`') + 1));
}

function longestRun(text: string, char: string): number {
  let longest = 0;
  let run = 0;
  for (const c of text) {
    run = c === char ? run + 1 : 0;
    if (run > longest) longest = run;
  }
  return longest;
}
