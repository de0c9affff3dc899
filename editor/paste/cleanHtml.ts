import { fragmentHtml, sanitizeHtml } from './sanitize';

/**
 * Hidden conditional blocks: "<!--[if …]>" up to the next "<![endif]-->". The
 * self-closed form "<!--[if …]-->" is left to the plain comment rule, so that a list
 * marker between it and its own "<!--[endif]-->" is never taken for the start of a
 * hidden block that would swallow the text up to some later "<![endif]-->".
 */
const CONDITIONAL_COMMENT = /<!--\[if[^\]]*\]>[\s\S]*?<!\[endif\]-->/gi;
const COMMENT = /<!--[\s\S]*?-->/g;

const ONLINE_WORD_PROCESSOR = 'docs-internal-guid';
const DESKTOP_WORD_PROCESSOR = /urn:schemas-microsoft-com|mso-|MsoNormal|MsoList/i;

/**
 * Cleans pasted or imported HTML before the schema parses it: drops comments, sanitizes,
 * and rewrites what online and desktop word processors put in place of plain marks and
 * lists. Returns HTML text.
 */
export function cleanHtml(html: string): string {
  const source = html.replace(CONDITIONAL_COMMENT, '').replace(COMMENT, '');
  const desktop = DESKTOP_WORD_PROCESSOR.test(source);
  const fragment = sanitizeHtml(source, desktop ? { dropWithContent: ['o:p'] } : {});
  if (source.includes(ONLINE_WORD_PROCESSOR)) cleanOnlineWordProcessor(fragment);
  if (desktop) rebuildDesktopLists(fragment);
  return fragmentHtml(fragment);
}

/** Unwraps the document-wide b element and turns styled spans into marks. */
function cleanOnlineWordProcessor(root: DocumentFragment): void {
  for (const b of Array.from(root.querySelectorAll('b'))) {
    if (b.id.startsWith(ONLINE_WORD_PROCESSOR)) b.replaceWith(...Array.from(b.childNodes));
  }
  for (const span of Array.from(root.querySelectorAll('span[style]'))) {
    const style = (span.getAttribute('style') ?? '').toLowerCase().replace(/\s+/g, '');
    const wrappers: string[] = [];
    if (/(?:^|;)font-weight:(?:700|bold|800|900)(?:;|$)/.test(style)) wrappers.push('strong');
    if (/(?:^|;)font-style:italic(?:;|$)/.test(style)) wrappers.push('em');
    const decoration = /(?:^|;)text-decoration(?:-line)?:([^;]*)/.exec(style)?.[1] ?? '';
    if (decoration.includes('underline')) wrappers.push('u');
    if (decoration.includes('line-through')) wrappers.push('s');
    for (const name of wrappers) {
      const wrapper = span.ownerDocument.createElement(name);
      wrapper.append(...Array.from(span.childNodes));
      span.append(wrapper);
    }
  }
}

/** Whether a paragraph is one of a desktop word processor's list paragraphs. */
function isListParagraph(node: Element): boolean {
  return (
    node.localName === 'p' &&
    ((node.getAttribute('style') ?? '').toLowerCase().includes('mso-list:') ||
      (node.getAttribute('class') ?? '').includes('MsoListParagraph'))
  );
}

/** A list marker: digits, one letter or a Roman numeral, then "." or ")". */
const ORDERED_MARKER = /^(?:\d+|[a-z]|[ivx]+)[.)]$/i;

/** Turns runs of adjacent list paragraphs into ul and ol elements. */
function rebuildDesktopLists(root: DocumentFragment): void {
  const paragraphs = Array.from(root.querySelectorAll('p')).filter(isListParagraph);
  let lastList: Element | null = null;
  for (const paragraph of paragraphs) {
    const marker = Array.from(paragraph.querySelectorAll('span[style]')).find((span) =>
      /mso-list:\s?ignore/i.test(span.getAttribute('style') ?? ''),
    );
    const markerText = marker?.textContent?.trim() ?? '';
    marker?.remove();
    const type = ORDERED_MARKER.test(markerText) ? 'ol' : 'ul';
    // The previous paragraph of the same run has already become the list right before this one.
    const list: Element =
      lastList?.localName === type && paragraph.previousElementSibling === lastList
        ? lastList
        : paragraph.ownerDocument.createElement(type);
    if (list !== lastList) paragraph.before(list);
    const item = paragraph.ownerDocument.createElement('li');
    const body = paragraph.ownerDocument.createElement('p');
    body.append(...Array.from(paragraph.childNodes));
    item.append(body);
    list.append(item);
    paragraph.remove();
    lastList = list;
  }
}
