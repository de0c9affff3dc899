import { normaliseLink, type FileRecord } from '../values';

/** What a url cell shows: the text without a leading "http://" or "https://". */
export function urlLabel(text: string): string {
  return text.replace(/^https?:\/\//i, '');
}

/** The "tel:" address of a phone number: only its digits and "+". */
export function phoneHref(text: string): string {
  return `tel:${text.replace(/[^\d+]/g, '')}`;
}

/** The letter in a person's avatar: the first of the trimmed name in upper case, or "?". */
export function avatarLetter(name: string): string {
  const first = [...name.trim()][0];
  return first ? first.toUpperCase() : '?';
}

/** Whether a stored item is a file record. */
export function isFileRecord(v: unknown): v is FileRecord {
  return typeof v === 'object' && v !== null && typeof (v as FileRecord).src === 'string' && typeof (v as FileRecord).name === 'string';
}

/**
 * The file record a pasted link adds: its normalised address, named by the last path segment
 * (decoded) or else the host; undefined when the link cannot be opened.
 */
export function fileFromLink(text: string): FileRecord | undefined {
  const src = normaliseLink(text);
  if (!src) return undefined;
  const url = new URL(src);
  const segment = url.pathname.split('/').filter((s) => s !== '').pop();
  let name = url.host;
  if (segment) {
    try {
      name = decodeURIComponent(segment);
    } catch {
      name = segment;
    }
  }
  return { src, name: name || src, size: 0 };
}
