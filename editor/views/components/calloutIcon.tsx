import { useState } from 'react';
import { createRoot } from 'react-dom/client';
import { EmojiPicker } from '../../page/components/EmojiPicker';
import { Popover } from '../../../core/ui';

/** What the callout's icon button shows and does. */
export interface CalloutIconProps {
  readonly icon: string;
  readonly editable: boolean;
  readonly onPick: (emoji: string) => void;
}

function CalloutIcon({ icon, editable, onPick }: CalloutIconProps) {
  const [picking, setPicking] = useState(false);
  return (
    <div className="menu-anchor callout-icon-anchor">
      <button
        type="button"
        className="callout-icon"
        aria-label="Change callout icon"
        disabled={!editable}
        onClick={() => setPicking(!picking)}
      >
        {icon}
      </button>
      {picking && editable && (
        <Popover label="Choose icon" className="icon-picker" onClose={() => setPicking(false)}>
          <EmojiPicker
            onPick={(emoji) => {
              setPicking(false);
              onPick(emoji);
            }}
          />
        </Popover>
      )}
    </div>
  );
}

/** Draws the callout's icon button with its emoji picker into `container`; returns how to redraw and remove it. */
export function mountCalloutIcon(container: HTMLElement, props: CalloutIconProps) {
  const root = createRoot(container);
  let latest = props;
  let gone = false;
  // Views are built while the page's editor renders, where drawing another root is not allowed.
  queueMicrotask(() => {
    if (!gone) root.render(<CalloutIcon {...latest} />);
  });
  return {
    update: (next: CalloutIconProps) => {
      latest = next;
      root.render(<CalloutIcon {...next} />);
    },
    // Unmounting while the editor draws is not allowed either; the next task is safe.
    destroy: () => {
      gone = true;
      queueMicrotask(() => root.unmount());
    },
  };
}
