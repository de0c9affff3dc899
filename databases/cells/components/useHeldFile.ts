import { useEffect, useState } from 'react';
import { useDatabaseServices } from '../../frame';

/**
 * The displayable address of a stored file while the component shows it: null until it has
 * loaded, and also when it cannot be loaded. Pass null to hold nothing.
 */
export function useHeldFile(src: string | null): string | null {
  const { files } = useDatabaseServices();
  const [url, setUrl] = useState<{ src: string; url: string } | null>(null);
  useEffect(() => {
    if (src === null) return;
    const hold = files.hold(src);
    let live = true;
    hold.url.then(
      (address) => {
        if (live) setUrl({ src, url: address });
      },
      () => {},
    );
    return () => {
      live = false;
      hold.release();
    };
  }, [files, src]);
  return url && url.src === src ? url.url : null;
}
