import { useEffect, useRef, useState } from 'react';
import type { EditorHost } from '../../../core/app';
import type { PageRecord } from '../../../core/workspace';
import { parseCover, repositioned } from '../covers';
import { CoverPicker } from './CoverPicker';

/** The displayable address of an image cover, or null while resolving or when it cannot be resolved. */
function useResolved(host: EditorHost, src: string | null): string | null {
  const [resolved, setResolved] = useState<{ src: string; url: string | null } | null>(null);
  useEffect(() => {
    if (src === null) return;
    let live = true;
    // The address stays valid while the cover shows it and is let go with the view.
    const hold = host.holdFile(src);
    hold.url.then(
      (url) => live && setResolved({ src, url }),
      () => live && setResolved({ src, url: null }),
    );
    return () => {
      live = false;
      hold.release();
    };
  }, [host, src]);
  return resolved?.src === src ? resolved.url : null;
}

/** The page's cover: a gradient, a colour or an image, with change, reposition and remove. */
export function PageCover({
  page,
  host,
  readOnly,
  onChange,
}: {
  page: PageRecord;
  host: EditorHost;
  readOnly: boolean;
  /** Writes cover fields of the page. */
  onChange: (patch: Partial<Pick<PageRecord, 'cover' | 'coverPosition'>>) => void;
}) {
  const cover = parseCover(page.cover);
  const image = useResolved(host, cover?.kind === 'image' ? cover.src : null);
  const [picking, setPicking] = useState(false);
  const [draft, setDraft] = useState<number | null>(null);
  const drag = useRef<{ y: number; start: number } | null>(null);
  const box = useRef<HTMLDivElement>(null);
  if (!cover) return null;

  const position = draft ?? page.coverPosition;
  const classes = ['page-cover'];
  if (cover.kind === 'gradient') classes.push(`cover-gradient-${cover.n}`);
  if (cover.kind === 'color') classes.push(`cover-color-${cover.color}`);
  if (draft !== null) classes.push('is-repositioning');

  return (
    <div
      ref={box}
      className={classes.join(' ')}
      onPointerDown={(event) => {
        if (draft === null) return;
        event.preventDefault();
        event.currentTarget.setPointerCapture(event.pointerId);
        drag.current = { y: event.clientY, start: draft };
      }}
      onPointerMove={(event) => {
        if (draft === null || !drag.current) return;
        setDraft(repositioned(drag.current.start, event.clientY - drag.current.y, box.current?.clientHeight ?? 0));
      }}
      onPointerUp={() => {
        drag.current = null;
      }}
    >
      {cover.kind === 'image' && image !== null && (
        <img className="page-cover-image" src={image} alt="" draggable={false} style={{ objectPosition: `center ${position}%` }} />
      )}
      {draft !== null ? (
        <div className="cover-actions is-shown" onPointerDown={(event) => event.stopPropagation()}>
          <span className="cover-hint">Drag image to reposition</span>
          <button
            type="button"
            className="cover-button"
            onClick={() => {
              onChange({ coverPosition: Math.round(draft) });
              setDraft(null);
            }}
          >
            Save position
          </button>
          <button type="button" className="cover-button" onClick={() => setDraft(null)}>
            Cancel
          </button>
        </div>
      ) : (
        !readOnly && (
          <div className={picking ? 'cover-actions is-shown' : 'cover-actions'}>
            <span className="menu-anchor">
              <button type="button" className="cover-button" onClick={() => setPicking(!picking)}>
                Change cover
              </button>
              {picking && (
                <CoverPicker
                  host={host}
                  onChoose={(next) => onChange({ cover: next, coverPosition: 50 })}
                  onClose={() => setPicking(false)}
                />
              )}
            </span>
            {cover.kind === 'image' && (
              <button type="button" className="cover-button" onClick={() => setDraft(page.coverPosition)}>
                Reposition
              </button>
            )}
            <button type="button" className="cover-button" onClick={() => onChange({ cover: null })}>
              Remove
            </button>
          </div>
        )
      )}
    </div>
  );
}
