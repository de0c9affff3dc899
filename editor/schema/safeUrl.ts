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

const MEDIA_SCHEMES: ReadonlySet<string> = new Set(['http', 'https', 'local']);

/** Whether an address points at the interface's own server, as a relative address resolved by the browser does. */
function onOwnOrigin(value: string): boolean {
  const origin = globalThis.location?.origin;
  if (!origin || origin === 'null') return false;
  try {
    return new URL(value).origin === origin;
  } catch {
    return false;
  }
}

/**
 * A media source: an http(s) address, a "local:" stored file, or for images an inline "data:image/"
 * picture; null for anything else. Relative addresses name nothing here, and the browser hands them
 * over from the clipboard resolved against this interface's own address, so those are refused too.
 */
export function safeMediaSrc(value: unknown, kind: unknown): string | null {
  if (typeof value !== 'string') return null;
  const trimmed = value.trim();
  if (kind === 'image' && /^data:image\//i.test(trimmed)) return trimmed;
  const scheme = schemeOf(trimmed);
  if (scheme === null || !MEDIA_SCHEMES.has(scheme)) return null;
  return scheme === 'local' || !onOwnOrigin(trimmed) ? trimmed : null;
}
