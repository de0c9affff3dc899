import type { NodeViewRenderer } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import { formatBytes } from '../../core/ui';
import { editorContext } from '../editorContext';
import { clampBlockSize } from '../schema/blockSize';
import { mediaAlign } from '../schema/mediaAlign';
import { element } from './element';
import { webAddress } from './bookmarkView';
import { showPicture, type Picture } from './picture';
import { writeAttrs } from './writeAttrs';

const PLACEHOLDERS: Readonly<Record<string, { readonly text: string; readonly accept: string }>> = {
  image: { text: 'Add an image', accept: 'image/*' },
  video: { text: 'Embed or upload a video', accept: 'video/*' },
  audio: { text: 'Embed or upload audio', accept: 'audio/*' },
  file: { text: 'Upload or embed a file', accept: '' },
};

/** The name a linked file goes by: the last path segment, decoded, or the host for a path ending in "/". */
export function linkedName(url: URL): string {
  const last = url.pathname.split('/').pop() ?? '';
  if (last === '') return url.hostname;
  try {
    return decodeURIComponent(last);
  } catch {
    return last;
  }
}

/**
 * The view of a media block: an upload or link picker while it is empty, else the picture, player
 * or file row for its stored address, with a caption under pictures and players.
 */
export const mediaView: NodeViewRenderer = ({ node, editor, getPos }) => {
  let current = node;
  const { host } = editorContext(editor);
  const dom = element('figure', 'media-block');
  dom.contentEditable = 'false';
  dom.dataset.type = 'media';
  let shown = '';
  // The displayable address of the shown file, let go of when the view changes or goes away.
  let release = (): void => undefined;
  let frame: HTMLElement | null = null;
  let picture: Picture | null = null;
  let uploading = false;
  let pickerOpen = false;

  const kind = (): string => (typeof current.attrs.kind === 'string' && current.attrs.kind in PLACEHOLDERS ? current.attrs.kind : 'image');
  const write = (attrs: Record<string, unknown>): void => writeAttrs(editor, getPos, current, attrs);

  const upload = async (file: File): Promise<void> => {
    if (!host) return;
    uploading = true;
    render(true);
    try {
      const stored = await host.uploadFile(file);
      pickerOpen = false;
      write({ src: stored.src, name: stored.name, size: stored.size });
    } catch (error) {
      host.notify(`Upload failed: ${error instanceof Error ? error.message : String(error)}`);
    } finally {
      uploading = false;
      render(true);
    }
  };

  const picker = (placeholder: string, accept: string): HTMLElement => {
    const panel = element('div', 'media-picker');
    panel.setAttribute('role', 'dialog');
    panel.setAttribute('aria-label', placeholder);
    const tabs = element('div', 'media-tabs');
    const uploadTab = element('button', 'media-tab is-active', 'Upload');
    const linkTab = element('button', 'media-tab', 'Embed link');
    tabs.append(uploadTab, linkTab);
    const uploadPane = element('div', 'media-pane');
    const choose = element('button', 'media-choose', uploading ? 'Uploading…' : 'Choose a file');
    choose.disabled = uploading;
    const input = element('input', 'media-input');
    input.type = 'file';
    input.hidden = true;
    if (accept) input.accept = accept;
    input.addEventListener('change', () => {
      const file = input.files?.[0];
      if (file) void upload(file);
    });
    choose.addEventListener('click', () => input.click());
    uploadPane.append(choose, input, element('p', 'media-note', 'Files are stored on this device.'));
    const linkPane = element('form', 'media-pane');
    linkPane.hidden = true;
    const field = element('input', 'media-field');
    field.placeholder = 'Paste a link…';
    field.setAttribute('aria-label', 'Media link');
    const embed = element('button', 'media-choose', `Embed ${kind()}`);
    embed.type = 'submit';
    linkPane.append(field, embed);
    linkPane.addEventListener('submit', (event) => {
      event.preventDefault();
      const url = webAddress(field.value);
      if (!url) {
        host?.notify('Please enter a valid http(s) link');
        return;
      }
      pickerOpen = false;
      write({ src: url.href, name: linkedName(url) });
    });
    const show = (link: boolean): void => {
      uploadTab.classList.toggle('is-active', !link);
      linkTab.classList.toggle('is-active', link);
      uploadPane.hidden = link;
      linkPane.hidden = !link;
      if (link) field.focus();
    };
    uploadTab.addEventListener('click', () => show(false));
    linkTab.addEventListener('click', () => show(true));
    panel.append(tabs, uploadPane, linkPane);
    return panel;
  };

  const empty = (): void => {
    const { text, accept } = PLACEHOLDERS[kind()] ?? PLACEHOLDERS.image!;
    const button = element('button', 'media-placeholder', uploading ? 'Uploading…' : text);
    button.type = 'button';
    button.disabled = !editor.isEditable;
    button.addEventListener('click', () => {
      pickerOpen = !pickerOpen;
      render(true);
    });
    dom.replaceChildren(button, ...(pickerOpen && editor.isEditable ? [picker(text, accept)] : []));
  };

  const caption = (): HTMLElement => {
    const field = element('input', 'media-caption');
    field.value = typeof current.attrs.caption === 'string' ? current.attrs.caption : '';
    field.placeholder = editor.isEditable ? 'Write a caption…' : '';
    field.readOnly = !editor.isEditable;
    field.setAttribute('aria-label', 'Caption');
    field.addEventListener('input', () => write({ caption: field.value }));
    return field;
  };

  const filled = (src: string): void => {
    const name = typeof current.attrs.name === 'string' && current.attrs.name !== '' ? current.attrs.name : null;
    const media = kind();
    const box = element('div', 'media-frame is-loading');
    frame = box;
    const parts: HTMLElement[] = [box];
    if (media !== 'file') parts.push(caption());
    dom.replaceChildren(...parts);
    layout();
    const hold = host ? host.holdFile(src) : { url: Promise.resolve(src), release: () => undefined };
    let shownPicture: Picture | null = null;
    release = () => {
      hold.release();
      shownPicture?.destroy();
      if (picture === shownPicture) picture = null;
    };
    void hold.url.then(
      (address) => {
        box.classList.remove('is-loading');
        // A stored file this device cannot hand out has no address to show.
        if (address.startsWith('local:')) {
          box.replaceChildren(element('span', 'media-missing', 'File not found on this device'));
          return;
        }
        if (frame !== box) return;
        if (media === 'image') {
          shownPicture = showPicture({ figure: dom, frame: box, address, editable: editor.isEditable, attrs: () => current.attrs, write });
          picture = shownPicture;
          picture.layout();
        } else if (media === 'video' || media === 'audio') {
          const player = element(media, 'media-player');
          player.src = address;
          player.controls = true;
          player.preload = 'metadata';
          box.replaceChildren(player);
        } else {
          const link = element('a', 'media-file');
          link.href = address;
          link.target = '_blank';
          link.rel = 'noopener noreferrer';
          link.download = name ?? 'File';
          link.append(element('span', 'media-file-icon', '📄'), element('span', 'media-file-name', name ?? 'File'));
          const size = formatBytes(typeof current.attrs.size === 'number' ? current.attrs.size : null);
          if (size) link.append(element('span', 'media-file-size', size));
          link.append(element('span', 'media-file-download', '⤓'));
          box.replaceChildren(link);
        }
      },
      (error: unknown) => {
        box.classList.remove('is-loading');
        box.replaceChildren(element('span', 'media-missing', error instanceof Error ? error.message : 'File not found on this device'));
      },
    );
  };

  // Width, alignment and caption change the shown block in place, so a handle or field keeps its focus.
  function layout(): void {
    const width = clampBlockSize(current.attrs.width);
    if (frame) frame.style.width = width === null ? '' : `${width}px`;
    const align = kind() === 'image' ? mediaAlign(current.attrs.align) : null;
    if (align === null) delete dom.dataset.align;
    else dom.dataset.align = align;
    picture?.layout();
  }

  function render(force = false): void {
    const src = typeof current.attrs.src === 'string' && current.attrs.src !== '' ? current.attrs.src : null;
    const key = JSON.stringify([src, kind(), current.attrs.name, current.attrs.size, editor.isEditable]);
    // Forcing redraws only the empty state (its upload progress): a shown file keeps its address.
    if (key === shown && !(force && src === null)) return layout();
    shown = key;
    release();
    release = () => undefined;
    frame = null;
    if (src === null) empty();
    else filled(src);
  }
  render();

  return {
    dom,
    update: (next: PmNode) => {
      if (next.type !== current.type) return false;
      current = next;
      // The caption is not part of what is redrawn, so typing one never rebuilds the field under the caret.
      render();
      return true;
    },
    stopEvent: (event) => event.target instanceof Element && event.target.closest('input, button, a, form, audio, video, .media-handle, .media-tools') !== null,
    ignoreMutation: () => true,
    destroy: () => release(),
  };
};
