import { useRef, useState } from 'react';
import type { EditorHost } from '../../../core/app';
import { errorMessage } from '../../../core/app';
import { COVER_COLORS, GRADIENT_COUNT, colorCover, gradientCover, imageLink } from '../covers';
import { Popover } from '../../../core/ui';

type Tab = 'Gallery' | 'Upload' | 'Link';
const TABS: readonly Tab[] = ['Gallery', 'Upload', 'Link'];
const GRADIENTS = Array.from({ length: GRADIENT_COUNT }, (_, i) => i + 1);

/** The "Change cover" picker: the gallery of gradients and colours, an upload, or an image link. */
export function CoverPicker({
  host,
  onChoose,
  onClose,
}: {
  host: EditorHost;
  /** Receives the new stored cover. */
  onChoose: (cover: string) => void;
  onClose: () => void;
}) {
  const [tab, setTab] = useState<Tab>('Gallery');
  const [link, setLink] = useState('');
  const file = useRef<HTMLInputElement>(null);
  const choose = (cover: string) => {
    onChoose(cover);
    onClose();
  };

  return (
    <Popover label="Change cover" className="cover-picker" onClose={onClose}>
      <div className="picker-tabs" role="tablist">
        {TABS.map((name) => (
          <button
            key={name}
            type="button"
            role="tab"
            aria-selected={tab === name}
            className={tab === name ? 'picker-tab is-current' : 'picker-tab'}
            onClick={() => setTab(name)}
          >
            {name}
          </button>
        ))}
      </div>
      {tab === 'Gallery' && (
        <div role="tabpanel" aria-label="Gallery">
          <h4 className="picker-heading">Gradients</h4>
          <div className="swatches">
            {GRADIENTS.map((n) => (
              <button
                key={n}
                type="button"
                className={`swatch cover-gradient-${n}`}
                aria-label={`Gradient ${n}`}
                title={`Gradient ${n}`}
                onClick={() => choose(gradientCover(n))}
              />
            ))}
          </div>
          <h4 className="picker-heading">Colors</h4>
          <div className="swatches">
            {COVER_COLORS.map((color) => (
              <button
                key={color}
                type="button"
                className={`swatch cover-color-${color}`}
                aria-label={color}
                title={color}
                onClick={() => choose(colorCover(color))}
              />
            ))}
          </div>
        </div>
      )}
      {tab === 'Upload' && (
        <div role="tabpanel" aria-label="Upload" className="picker-panel">
          <input
            ref={file}
            type="file"
            accept="image/*"
            hidden
            onChange={(event) => {
              const chosen = event.target.files?.[0];
              event.target.value = '';
              if (!chosen) return;
              host.uploadFile(chosen).then(
                (stored) => choose(stored.src),
                (error: unknown) => host.notify(errorMessage(error, 'Upload failed')),
              );
            }}
          />
          <button type="button" className="button" onClick={() => file.current?.click()}>
            Upload file
          </button>
          <p className="muted">Images wider than 1500 pixels work best.</p>
        </div>
      )}
      {tab === 'Link' && (
        <form
          role="tabpanel"
          aria-label="Link"
          className="picker-panel picker-link"
          onSubmit={(event) => {
            event.preventDefault();
            const valid = imageLink(link);
            if (valid) choose(valid);
            else host.notify('Please enter a valid image link');
          }}
        >
          <input
            className="text-field"
            placeholder="Paste an image link…"
            aria-label="Image link"
            value={link}
            autoFocus
            onChange={(event) => setLink(event.target.value)}
          />
          <button type="submit" className="button is-primary">
            Submit
          </button>
        </form>
      )}
    </Popover>
  );
}
