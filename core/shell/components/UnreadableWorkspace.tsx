import { useState } from 'react';
import type { AppController } from '../../app/AppController';
import { errorMessage } from '../pageActions';

/**
 * Shown instead of the workspace when its database opened empty although this device
 * held pages in it: nothing is seeded over the loss until the user decides.
 */
export function UnreadableWorkspace({ app, onResolved }: { app: AppController; onResolved: () => void }) {
  const [busy, setBusy] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);
  const marker = app.unreadable;
  const when = marker ? new Date(marker.writtenAt).toLocaleString() : '';
  return (
    <main className="boot-error" role="alert">
      <h1>Your workspace couldn’t be read</h1>
      <p>
        This device held {marker?.pages ?? 0} pages in this workspace (last saved {when}), but its storage opened empty. The browser may
        have dropped data it found damaged. Nothing has been changed.
      </p>
      <p className="muted">Starting fresh gives you a new workspace with the welcome pages.</p>
      {failure && <p className="danger">{failure}</p>}
      <p className="boot-actions">
        <button
          type="button"
          className="button"
          disabled={busy}
          onClick={() => {
            setBusy(true);
            app.startFresh().then(onResolved, (error: unknown) => {
              setBusy(false);
              setFailure(errorMessage(error, 'Something went wrong'));
            });
          }}
        >
          Start fresh
        </button>
      </p>
    </main>
  );
}
