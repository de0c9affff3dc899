/** Schemes a link-like attribute may keep; "local" is a file stored on this device. */
const ALLOWED_SCHEMES: ReadonlySet<string> = new Set(['http', 'https', 'mailto', 'tel', 'local']);

// Browsers drop tabs and line breaks anywhere in an address and ignore surrounding controls and spaces,
// so "java\tscript:" is "javascript:". The scheme is read after removing every such character, and more.
// eslint-disable-next-line no-control-regex -- control characters are exactly what must be removed
const INVISIBLE = /[\u0000-\u0020\u007f-\u00a0\u00ad\u1680\u180e\u2000-\u200f\u2028-\u202f\u205f-\u2064\u3000\ufeff]/g;
const SCHEME = /^([a-z][a-z0-9+.-]*):/i;

function schemeOf(value: string): string | null {
  const match = SCHEME.exec(value.replace(INVISIBLE, ''));
  return match?.[1]?.toLowerCase() ?? null;
}

/**
 * The address when it may become a live link: an http, https, mailto, tel or "local:" address, or one
 * without a scheme (relative or "#" route links); null for anything else (javascript:, data:, file: …).
 */
export function safeUrl(value: unknown): string | null {
  if (typeof value !== 'string') return null;
  const trimmed = value.trim();
  if (trimmed === '') return null;
  const scheme = schemeOf(trimmed);
  return scheme === null || ALLOWED_SCHEMES.has(scheme) ? trimmed : null;
}

/** A media source: as `safeUrl`, plus inline "data:image/" pictures, which are only ever shown as images. */
export function safeMediaSrc(value: unknown, kind: unknown): string | null {
  if (kind === 'image' && typeof value === 'string' && /^data:image\//i.test(value.trim())) return value.trim();
  return safeUrl(value);
}
