import type { NodeViewRenderer } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import type { PageSummary } from '../../core/app';
import { editorContext } from '../editorContext';

/** The page's place in the page tree: its ancestors, root first, then the page itself, each opening its page. */
export const breadcrumbView: NodeViewRenderer = ({ node, editor }) => {
  let current = node;
  const { host } = editorContext(editor);
  const dom = document.createElement('nav');
  dom.className = 'breadcrumb-block';
  dom.dataset.type = 'breadcrumb';
  dom.contentEditable = 'false';
  dom.setAttribute('aria-label', 'Page location');
  let shown = '';

  const crumb = (page: PageSummary): HTMLElement => {
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'breadcrumb-page';
    const icon = document.createElement('span');
    icon.className = 'breadcrumb-icon';
    icon.textContent = page.icon ?? '📄';
    icon.setAttribute('aria-hidden', 'true');
    const title = document.createElement('span');
    title.textContent = page.title || 'Untitled';
    button.append(icon, title);
    button.addEventListener('click', () => host?.openPage(page.id));
    return button;
  };

  const render = (): void => {
    if (!host) return;
    const self = host.getPage(host.pageId);
    const trail = [...host.ancestors(host.pageId), ...(self ? [self] : [])];
    const key = JSON.stringify(trail.map((page) => [page.id, page.icon, page.title]));
    if (key === shown) return;
    shown = key;
    const parts: HTMLElement[] = [];
    trail.forEach((page, index) => {
      if (index > 0) {
        const slash = document.createElement('span');
        slash.className = 'breadcrumb-slash';
        slash.textContent = '/';
        slash.setAttribute('aria-hidden', 'true');
        parts.push(slash);
      }
      parts.push(crumb(page));
    });
    dom.replaceChildren(...parts);
  };
  render();
  // Renames and moves anywhere in the tree change the trail.
  const unsubscribe = host?.subscribe(render);

  return {
    dom,
    update: (next: PmNode) => {
      if (next.type !== current.type) return false;
      current = next;
      return true;
    },
    stopEvent: (event) => event.target instanceof Element && event.target.closest('button') !== null,
    ignoreMutation: () => true,
    destroy: () => unsubscribe?.(),
  };
};
