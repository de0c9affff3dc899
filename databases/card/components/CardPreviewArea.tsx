import { useEffect, useState } from 'react';
import { useDatabaseServices } from '../../frame';
import type { CardPreview } from '../../layouts';

/** A card's preview: a cover drawn by its class, an image loaded through the file store, or an empty reserved area. */
export function CardPreviewArea({ preview }: { preview: CardPreview | null }) {
  if (!preview) return <div className="db-card-preview is-empty" aria-hidden />;
  if (preview.kind === 'class') return <div className={`db-card-preview ${preview.className}`} aria-hidden />;
  return <PreviewImage src={preview.src} />;
}

function PreviewImage({ src }: { src: string }) {
  const { files } = useDatabaseServices();
  const [url, setUrl] = useState<string | null>(null);
  useEffect(() => {
    const held = files.hold(src);
    let live = true;
    held.url.then(
      (u) => live && setUrl(u),
      () => live && setUrl(null),
    );
    return () => {
      live = false;
      held.release();
    };
  }, [files, src]);
  return <div className="db-card-preview">{url && <img src={url} alt="" draggable={false} />}</div>;
}
