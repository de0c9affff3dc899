import type { NodeViewRenderer } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import { openExternal } from '../../core/desktop';
import type { LinkPreview } from '../../core/app';
import { editorContext } from '../editorContext';
import { safeUrl } from '../schema/safeUrl';
import { element } from './element';
import { writeAttrs } from './writeAttrs';

/** The text as an absolute http(s) address, or null. */
export function webAddress(text: string): URL | null {
  try {
    const url = new URL(text.trim());
    return url.protocol === 'http:' || url.protocol === 'https:' ? url : null;
  } catch {
    return null;
  }
}

/** What a bookmark stores from a preview: its title (the host name without one) and the rest, or null. */
export function previewAttrs(url: URL, preview: LinkPreview | null) {
  return {
    title: preview?.title || url.hostname,
    description: preview?.description || null,
    image: preview?.image || null,
    icon: preview?.icon || null,
  };
}

/**
 * The view of a web bookmark: a link form while it has none, then a card with the page's title,
 * description, icon and picture that opens the link outside the app.
 */
export const bookmarkView: NodeViewRenderer = ({ node, editor, getPos }) => {
  let current = node;
  const { host } = editorContext(editor);
  const dom = element('div', 'bookmark-block');
  dom.contentEditable = 'false';
  dom.dataset.type = 'bookmark';
  let shown = '';
  let unfurling: string | null = null;

  const write = (attrs: Record<string, unknown>): void => writeAttrs(editor, getPos, current, attrs);

  const form = (): void => {
    const box = element('form', 'embed-form');
    const field = element('input', 'embed-field');
    field.placeholder = 'Paste in https://…';
    field.setAttribute('aria-label', 'Bookmark URL');
    field.disabled = !editor.isEditable;
    const submit = element('button', 'embed-button', 'Create bookmark');
    submit.type = 'submit';
    submit.disabled = !editor.isEditable;
    box.append(field, submit);
    box.addEventListener('submit', (event) => {
      event.preventDefault();
      const url = webAddress(field.value);
      if (!url) {
        host?.notify('Please enter a valid http(s) link');
        return;
      }
      write({ url: url.href });
    });
    // Keys typed into the field are its own, not the editor's.
    box.addEventListener('keydown', (event) => event.stopPropagation());
    dom.replaceChildren(box);
    if (editor.isEditable) queueMicrotask(() => field.focus());
  };

  const unfurl = (url: URL): void => {
    if (!host || !editor.isEditable || unfurling === url.href) return;
    unfurling = url.href;
    host.unfurl(url.href).then(
      (preview) => write(previewAttrs(url, preview)),
      () => write({ title: url.hostname }),
    );
  };

  const card = (url: URL): void => {
    const title = typeof current.attrs.title === 'string' && current.attrs.title !== '' ? current.attrs.title : null;
    const link = element('a', 'bookmark-card');
    link.href = url.href;
    link.target = '_blank';
    link.rel = 'noopener noreferrer';
    // The desktop window opens no second window of its own; the system opens the link.
    link.addEventListener('click', (event) => {
      event.preventDefault();
      openExternal(url.href);
    });
    const text = element('div', 'bookmark-text');
    const waiting = title === null && host !== null && editor.isEditable;
    text.append(element('div', 'bookmark-title', waiting ? 'Loading…' : (title ?? url.hostname)));
    const description = current.attrs.description;
    if (typeof description === 'string' && description !== '') text.append(element('div', 'bookmark-description', description));
    const address = element('div', 'bookmark-url');
    const icon = safeUrl(current.attrs.icon);
    if (icon) {
      const favicon = element('img', 'bookmark-favicon');
      favicon.src = icon;
      favicon.alt = '';
      favicon.width = 14;
      favicon.height = 14;
      address.append(favicon);
    } else {
      address.append(element('span', 'bookmark-globe', '🌐'));
    }
    address.append(element('span', 'bookmark-href', url.href));
    text.append(address);
    link.append(text);
    const image = safeUrl(current.attrs.image);
    if (image) {
      const picture = element('img', 'bookmark-image');
      picture.src = image;
      picture.alt = '';
      link.append(picture);
    }
    dom.replaceChildren(link);
    if (waiting) unfurl(url);
  };

  const render = (): void => {
    const key = JSON.stringify([current.attrs, editor.isEditable]);
    if (key === shown) return;
    shown = key;
    const url = webAddress(typeof current.attrs.url === 'string' ? current.attrs.url : '');
    if (url) card(url);
    else form();
  };
  render();

  return {
    dom,
    update: (next: PmNode) => {
      if (next.type !== current.type) return false;
      current = next;
      render();
      return true;
    },
    stopEvent: (event) => event.target instanceof Element && event.target.closest('input, button, a') !== null,
    ignoreMutation: () => true,
  };
};
