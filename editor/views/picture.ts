import { mediaAlign, type MediaAlign } from '../schema/mediaAlign';
import { element } from './element';
import { resizeHandles } from './imageResize';
import { mountImageTools, openImageViewer, type ImageToolsProps } from './components/imageTools';

/** What a shown picture needs from the media block it belongs to. */
export interface PictureOptions {
  /** The whole block, whose width is the room the picture has. */
  readonly figure: HTMLElement;
  /** The box the picture is drawn in; its width is the picture's. */
  readonly frame: HTMLElement;
  readonly address: string;
  readonly editable: boolean;
  readonly attrs: () => Readonly<Record<string, unknown>>;
  readonly write: (attrs: Record<string, unknown>) => void;
}

/** A shown picture: `layout` follows a new width, alignment or caption without redrawing it. */
export interface Picture {
  readonly layout: () => void;
  readonly destroy: () => void;
}

/**
 * Draws a picture into its frame with its tool bar (alignment when editable, the full-size viewer
 * always) and, when editable, the resize handles at its sides.
 */
export function showPicture(options: PictureOptions): Picture {
  const { figure, frame, address, editable } = options;
  const image = element('img', 'media-image');
  // Set before the address, or the picture starts loading at once, wherever it is on the page.
  image.loading = 'lazy';
  image.decoding = 'async';
  image.src = address;
  // The block is dragged as a block, never as a loose image file.
  image.draggable = false;
  const align = (): MediaAlign | null => mediaAlign(options.attrs().align);
  const width = (): number | null => {
    const stored = options.attrs().width;
    return typeof stored === 'number' ? stored : null;
  };
  const alt = (): string => {
    const { caption, name } = options.attrs();
    return (typeof caption === 'string' && caption) || (typeof name === 'string' && name) || '';
  };

  let closeViewer: (() => void) | null = null;
  const view = (): void => {
    closeViewer?.();
    closeViewer = openImageViewer(address, alt() || 'Image');
  };
  image.addEventListener('dblclick', view);
  // A page that cannot be edited has nothing else for a click on a picture to do.
  if (!editable) {
    image.addEventListener('click', view);
    image.tabIndex = 0;
    image.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' && event.key !== ' ') return;
      event.preventDefault();
      view();
    });
  }

  const handles = editable
    ? resizeHandles({ frame, image, width, align, room: () => figure.clientWidth, commit: (next) => options.write({ width: next }) })
    : [];
  const tools = element('div', 'media-tools');
  tools.contentEditable = 'false';
  frame.classList.add('is-picture');
  frame.replaceChildren(image, ...handles, tools);

  const props = (): ImageToolsProps => ({ editable, align: align(), onAlign: (next) => options.write({ align: next }), onView: view });
  // Most pictures on a page are never pointed at: their bar is drawn the first time one is.
  let bar: ReturnType<typeof mountImageTools> | null = null;
  const drawBar = (): void => {
    bar ??= mountImageTools(tools, props());
  };
  frame.addEventListener('pointerenter', drawBar);
  frame.addEventListener('focusin', drawBar);

  return {
    layout: () => {
      image.alt = alt();
      // Without a stored width the picture shows at its own size, which is not measured here: that
      // would lay out the page once per picture while it opens.
      const shown = width();
      for (const handle of handles) {
        if (shown === null) handle.removeAttribute('aria-valuenow');
        else handle.setAttribute('aria-valuenow', String(shown));
      }
      bar?.update(props());
    },
    destroy: () => {
      closeViewer?.();
      bar?.destroy();
    },
  };
}
