import DOMPurify from 'dompurify';

/** Elements dropped from foreign HTML on top of the sanitizer's own safe profile. */
const DROPPED_ELEMENTS = ['script', 'style', 'iframe', 'object', 'embed', 'form', 'input', 'button', 'textarea', 'select', 'meta', 'link'];

/** Attributes dropped from foreign HTML on top of the sanitizer's own safe profile. */
const DROPPED_ATTRIBUTES = ['onerror', 'onload', 'onclick', 'onmouseover', 'srcset'];

/** Options for `sanitizeHtml`. */
export interface SanitizeOptions {
  /** Elements removed together with everything inside them. */
  readonly dropWithContent?: readonly string[];
}

/**
 * Sanitizes foreign HTML into a fragment of the current document: the sanitizer's
 * default safe profile (no scripts, handlers or script-bearing addresses) plus the
 * extra elements and attributes above; data-* attributes are kept. Throws where no DOM
 * exists, since the sanitizer would then hand the input back untouched.
 */
export function sanitizeHtml(html: string, options: SanitizeOptions = {}): DocumentFragment {
  if (!DOMPurify.isSupported) throw new Error('HTML cannot be sanitized without a DOM');
  const fragment = DOMPurify.sanitize(html, {
    FORBID_TAGS: DROPPED_ELEMENTS,
    FORBID_ATTR: DROPPED_ATTRIBUTES,
    ALLOW_DATA_ATTR: true,
    ADD_FORBID_CONTENTS: [...(options.dropWithContent ?? [])],
    RETURN_DOM_FRAGMENT: true,
  });
  return fragment ?? document.createDocumentFragment();
}

/** The HTML text of a fragment's children. */
export function fragmentHtml(fragment: DocumentFragment): string {
  // Serialised in the fragment's own inert document: moved into the live one, its images
  // would be fetched at once, even those the schema then drops.
  const holder = fragment.ownerDocument.createElement('div');
  holder.append(fragment);
  return holder.innerHTML;
}
