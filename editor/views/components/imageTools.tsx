import { createRoot } from 'react-dom/client';
import { AlignCenter, AlignLeft, AlignRight, Maximize2 } from 'lucide-react';
import { Dialog, IconButton } from '../../../core/ui';
import type { MediaAlign } from '../../schema/mediaAlign';

/** What a picture's tool bar shows and does. */
export interface ImageToolsProps {
  readonly editable: boolean;
  readonly align: MediaAlign | null;
  readonly onAlign: (align: MediaAlign) => void;
  readonly onView: () => void;
}

const ALIGN_BUTTONS = [
  { align: 'left', label: 'Align left', Icon: AlignLeft },
  { align: 'center', label: 'Align center', Icon: AlignCenter },
  { align: 'right', label: 'Align right', Icon: AlignRight },
] as const;

function ImageTools({ editable, align, onAlign, onView }: ImageToolsProps) {
  const shown = align ?? 'left';
  return (
    <div
      className="media-tools-bar"
      role="toolbar"
      aria-label="Image"
    >
      {editable &&
        ALIGN_BUTTONS.map(({ align: value, label, Icon }) => (
          <IconButton
            key={value}
            label={label}
            pressed={shown === value}
            onClick={() => onAlign(value)}
          >
            <Icon
              size={15}
              aria-hidden
            />
          </IconButton>
        ))}
      <IconButton
        label="View full size"
        onClick={onView}
      >
        <Maximize2
          size={15}
          aria-hidden
        />
      </IconButton>
    </div>
  );
}

/** Draws a picture's tool bar into `container`; returns how to redraw and remove it. */
export function mountImageTools(container: HTMLElement, props: ImageToolsProps) {
  const root = createRoot(container);
  let gone = false;
  let latest = props;
  // The bar may be asked for while the page's editor draws, where drawing another root is not allowed.
  queueMicrotask(() => {
    if (!gone) root.render(<ImageTools {...latest} />);
  });
  return {
    update: (next: ImageToolsProps) => {
      latest = next;
      if (!gone) root.render(<ImageTools {...next} />);
    },
    destroy: () => {
      gone = true;
      queueMicrotask(() => root.unmount());
    },
  };
}

/**
 * Shows a picture at full size over the app, as large as the window allows; Escape, the close button or
 * a click beside the picture closes it. Returns how to close it from outside.
 */
export function openImageViewer(src: string, title: string): () => void {
  const container = document.createElement('div');
  document.body.append(container);
  const root = createRoot(container);
  let open = true;
  const close = (): void => {
    if (!open) return;
    open = false;
    // Closing is asked for from inside the dialog's own handlers; the root goes once they are done.
    queueMicrotask(() => {
      root.unmount();
      container.remove();
    });
  };
  root.render(
    <Dialog
      title={title}
      className="image-viewer"
      onClose={close}
    >
      <img
        className="image-viewer-picture"
        src={src}
        alt={title}
        draggable={false}
      />
    </Dialog>,
  );
  return close;
}
