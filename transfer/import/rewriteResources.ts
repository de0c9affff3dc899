import { newId } from '../../core/ids';
import type { ImportContext, ImportedPage } from './ImportContext';
import { extension, fileKind, resolvePath, withoutExtension } from './importPaths';

const LOCAL = 'local:';
const LEFT_ALONE = /^(?:https?|data):/i;
const URI_SCHEME = /^[a-z][a-z0-9+.-]*:/i;
// Files that become pages or databases themselves, never attachments.
const PAGE_EXTENSIONS: ReadonlySet<string> = new Set(['md', 'markdown', 'html', 'htm', 'csv']);

/** The element the page schema reads as a media block of a stored file. */
export function mediaFigure(doc: Document, src: string, name: string, caption: string, kind = fileKind(name)): HTMLElement {
  const figure = doc.createElement('figure');
  figure.setAttribute('data-type', 'media');
  figure.setAttribute('data-kind', kind);
  figure.setAttribute('data-src', src);
  figure.setAttribute('data-name', name);
  if (caption !== '') figure.setAttribute('data-caption', caption);
  return figure;
}

function pageMention(doc: Document, page: ImportedPage): HTMLElement {
  const span = doc.createElement('span');
  span.setAttribute('data-type', 'mention');
  span.setAttribute('data-kind', 'page');
  span.setAttribute('data-id', page.id);
  span.setAttribute('data-label', page.title);
  span.setAttribute('data-mentionid', newId('mention'));
  span.textContent = page.title;
  return span;
}

async function rewriteImage(context: ImportContext, img: HTMLImageElement, folder: string): Promise<void> {
  const src = img.getAttribute('src') ?? '';
  const alt = img.getAttribute('alt') ?? '';
  const doc = img.ownerDocument;
  if (src.startsWith(LOCAL)) {
    // Named by its description, which says nothing of its type: it is an image all the same.
    img.replaceWith(mediaFigure(doc, src, alt || 'image.png', alt, 'image'));
    return;
  }
  if (src === '' || LEFT_ALONE.test(src)) return;
  const stored = context.storeOnce(resolvePath(src, folder));
  if (!stored) {
    context.warn(`Missing image ${src}`);
    img.remove();
    return;
  }
  const { src: reference, name } = await stored;
  img.replaceWith(mediaFigure(doc, reference, name, alt));
}

async function rewriteLink(context: ImportContext, link: HTMLAnchorElement, folder: string): Promise<void> {
  const href = link.getAttribute('href') ?? '';
  if (URI_SCHEME.test(href) || href.startsWith('#')) return;
  const path = resolvePath(href, folder);
  const page = context.pageByPath.get(withoutExtension(path));
  const doc = link.ownerDocument;
  if (page) {
    link.replaceWith(pageMention(doc, page));
    return;
  }
  if (PAGE_EXTENSIONS.has(extension(path))) return;
  const stored = context.storeOnce(path);
  if (!stored) return;
  const { src, name } = await stored;
  (link.parentElement?.closest('p, li, div') ?? link).after(mediaFigure(doc, src, name, ''));
  link.replaceWith(doc.createTextNode(link.textContent || name));
}

/**
 * Rewrites an imported page's HTML so that it points into the workspace: images and linked
 * files of the import become stored attachments, links to imported pages become mentions.
 */
export async function rewriteResources(context: ImportContext, html: string, folder: string): Promise<string> {
  // Parsed inert: nothing in the foreign HTML loads or runs while it is rewritten.
  const body = new DOMParser().parseFromString(html, 'text/html').body;
  for (const img of Array.from(body.querySelectorAll('img'))) await rewriteImage(context, img, folder);
  for (const link of Array.from(body.querySelectorAll<HTMLAnchorElement>('a[href]'))) await rewriteLink(context, link, folder);
  return body.innerHTML;
}
