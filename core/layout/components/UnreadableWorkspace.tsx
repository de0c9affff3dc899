import { useEffect, useRef, useState } from 'react';
import type { AppController } from '../../app/AppController';
import { localeSetting } from '../../settings';
import { useServices, useSettings } from '../../services';
import { formatBytes } from '../../ui';
import { errorMessage } from '../../app';
import { bytesOf, readManifest, restoreAndReload, type BackupRecord } from '../../../files';

/**
 * Shown instead of the workspace when its database opened empty although this device
 * held pages in it: nothing is seeded over the loss until the user restores a backup or
 * starts fresh.
 */
export function UnreadableWorkspace({ app, onResolved }: { app: AppController; onResolved: () => void }) {
  const { settings } = useServices();
  const prefs = useSettings();
  const [busy, setBusy] = useState(false);
  const [failure, setFailure] = useState<string | null>(null);
  const [backups, setBackups] = useState<readonly BackupRecord[]>([]);
  const picker = useRef<HTMLInputElement>(null);
  useEffect(() => {
    app.backups.list().then(setBackups, () => setBackups([]));
  }, [app]);
  const marker = app.unreadable;
  const when = marker ? new Date(marker.writtenAt).toLocaleString(localeSetting(prefs)) : '';

  const run = (work: () => Promise<void>) => {
    setBusy(true);
    setFailure(null);
    work().catch((error: unknown) => {
      setBusy(false);
      setFailure(errorMessage(error, 'Something went wrong'));
    });
  };
  // The workspace is empty, so there is nothing to keep a safety backup of.
  const restore = (bytes: Uint8Array) =>
    restoreAndReload(app, bytes, { settings, safety: false, reload: () => window.location.reload() });

  return (
    <main className="boot-error" role="alert">
      <h1>Your workspace couldn’t be read</h1>
      <p>
        This device held {marker?.pages ?? 0} pages in this workspace (last saved {when}), but its storage opened empty. The browser may
        have dropped data it found damaged. Nothing has been changed.
      </p>
      <p className="muted">Restore a backup to get your pages back, or start fresh with the welcome pages.</p>
      {failure && <p className="danger">{failure}</p>}
      {backups.length > 0 && (
        <ul className="backup-list" aria-label="Saved backups">
          {backups.map((backup) => {
            const date = new Date(backup.at).toLocaleString(localeSetting(prefs));
            return (
              <li key={backup.id} className="backup-row">
                <span>
                  {date} <span className="muted">· {formatBytes(backup.size)}</span>
                </span>
                <button type="button" className="button" disabled={busy} aria-label={`Restore the backup from ${date}`} onClick={() => run(async () => restore(await bytesOf(backup.data)))}>
                  Restore
                </button>
              </li>
            );
          })}
        </ul>
      )}
      <p className="boot-actions">
        <button type="button" className="button" disabled={busy} onClick={() => picker.current?.click()}>
          Restore from file…
        </button>
        <button type="button" className="button" disabled={busy} onClick={() => run(() => app.startFresh().then(onResolved))}>
          Start fresh
        </button>
      </p>
      <input
        ref={picker}
        type="file"
        accept=".zip"
        hidden
        onChange={(event) => {
          const file = event.target.files?.[0];
          event.target.value = '';
          if (!file) return;
          run(async () => {
            const bytes = await bytesOf(file);
            readManifest(bytes);
            await restore(bytes);
          });
        }}
      />
    </main>
  );
}
