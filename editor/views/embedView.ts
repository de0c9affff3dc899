import type { NodeViewRenderer } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import { editorContext } from '../editorContext';
import { recognizeEmbed } from '../embeds/recognizeEmbed';
import { clampBlockSize } from '../schema/blockSize';
import { element } from './element';
import { whenNear } from './whenNear';
import { writeAttrs } from './writeAttrs';

const SANDBOX = 'allow-scripts allow-same-origin allow-popups allow-presentation allow-forms';
const ALLOW = 'fullscreen; picture-in-picture; clipboard-write; encrypted-media';

/**
 * The view of an embed: a link form while it has none, the service's player in a sandboxed,
 * lazily loaded frame with a resize bar, or a way to a bookmark when the link is not embeddable.
 */
export const embedView: NodeViewRenderer = ({ node, editor, getPos }) => {
  let current = node;
  const { host } = editorContext(editor);
  const dom = element('div', 'embed-block');
  dom.contentEditable = 'false';
  dom.dataset.type = 'embed';
  let shown = '';
  // A frame is costly to put on the page even before it loads: it is made once the block is near the screen.
  let stopWaiting = (): void => undefined;

  const write = (attrs: Record<string, unknown>): void => writeAttrs(editor, getPos, current, attrs);

  const form = (): void => {
    const provider = typeof current.attrs.provider === 'string' && current.attrs.provider !== '' ? current.attrs.provider : null;
    const box = element('form', 'embed-form');
    const field = element('input', 'embed-field');
    field.placeholder = provider ? `Paste a ${provider} link…` : 'Paste a link to embed…';
    field.setAttribute('aria-label', 'Embed link');
    field.disabled = !editor.isEditable;
    const submit = element('button', 'embed-button', 'Embed link');
    submit.type = 'submit';
    submit.disabled = !editor.isEditable;
    box.append(field, submit);
    box.addEventListener('submit', (event) => {
      event.preventDefault();
      const found = recognizeEmbed(field.value);
      if (!found) {
        host?.notify(`That link can't be embedded. ${provider ? `Paste a ${provider} link.` : 'Try YouTube, Figma, Google Maps, Loom…'}`);
        return;
      }
      write({ url: field.value.trim(), provider: found.provider, height: found.height });
    });
    // Keys typed into the field are its own, not the editor's.
    box.addEventListener('keydown', (event) => event.stopPropagation());
    dom.replaceChildren(box);
  };

  const notEmbeddable = (url: string): void => {
    const text = element('span', 'embed-message', "This link can't be embedded.");
    const bookmark = element('button', 'embed-button', 'Create bookmark instead');
    bookmark.type = 'button';
    bookmark.disabled = !editor.isEditable;
    bookmark.addEventListener('click', () => {
      const pos = getPos();
      const type = editor.schema.nodes.bookmark;
      if (pos === undefined || !type) return;
      editor.view.dispatch(editor.state.tr.replaceWith(pos, pos + current.nodeSize, type.create({ url })));
    });
    dom.replaceChildren(text, bookmark);
  };

  const player = (src: string, provider: string, height: number): void => {
    const stand = element('div', 'embed-frame');
    stand.style.height = `${height}px`;
    let frame: HTMLElement = stand;
    stopWaiting = whenNear(stand, () => {
      const iframe = element('iframe', 'embed-frame');
      // Sandboxed and lazy before it has an address, so nothing loads under looser rules.
      iframe.loading = 'lazy';
      iframe.setAttribute('sandbox', SANDBOX);
      iframe.allow = ALLOW;
      iframe.referrerPolicy = 'strict-origin-when-cross-origin';
      iframe.title = `${provider} embed`;
      iframe.style.height = frame.style.height;
      iframe.src = src;
      stand.replaceWith(iframe);
      frame = iframe;
    });
    const parts: HTMLElement[] = [stand];
    if (editor.isEditable) {
      const shield = element('div', 'embed-shield');
      const bar = element('div', 'embed-resize');
      bar.setAttribute('role', 'separator');
      bar.setAttribute('aria-label', 'Resize embed');
      bar.addEventListener('pointerdown', (down) => {
        down.preventDefault();
        const start = height;
        let next = start;
        bar.setPointerCapture(down.pointerId);
        dom.classList.add('is-resizing');
        const move = (event: PointerEvent): void => {
          next = clampBlockSize(start + event.clientY - down.clientY) ?? start;
          frame.style.height = `${next}px`;
        };
        const up = (): void => {
          bar.removeEventListener('pointermove', move);
          dom.classList.remove('is-resizing');
          if (next !== start) write({ height: next });
        };
        bar.addEventListener('pointermove', move);
        bar.addEventListener('pointerup', up, { once: true });
        bar.addEventListener('pointercancel', up, { once: true });
      });
      parts.push(shield, bar);
    }
    dom.replaceChildren(...parts);
  };

  const render = (): void => {
    const url = typeof current.attrs.url === 'string' ? current.attrs.url : '';
    const height = clampBlockSize(current.attrs.height) ?? 400;
    const key = JSON.stringify([url, height, editor.isEditable]);
    if (key === shown) return;
    shown = key;
    stopWaiting();
    if (url === '') return form();
    const found = recognizeEmbed(url);
    if (!found) return notEmbeddable(url);
    player(found.src, found.provider, height);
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
    // The form's field and buttons and the resize bar handle their own events; the rest selects and drags the block.
    stopEvent: (event) => event.target instanceof Element && event.target.closest('input, button, .embed-resize') !== null,
    ignoreMutation: () => true,
    destroy: () => stopWaiting(),
  };
};
