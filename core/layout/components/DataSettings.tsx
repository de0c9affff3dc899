import { useCallback, useEffect, useRef, useState } from 'react';
import { useApp } from '../../app/components/AppContext';
import { localeSetting, type Settings } from '../../settings';
import { errorMessage } from '../../app';
import { useServices, useSettings } from '../../services';
import { Dialog, formatBytes, relativeTime, useNow } from '../../ui';
import { appExportSources, downloadBytes, exportPages } from '../../../transfer';
import type { BackupRecord } from '../../../files';
import { readManifest, backupFileName, buildBackup, saveBackup, bytesOf, restoreAndReload, fileName } from '../../../files';
import { useStorageEstimate } from './useStorageEstimate';

interface PendingRestore {
  readonly label: string;
  readonly bytes: Uint8Array;
  readonly restoring?: number;
}

const dateText = (at: number, prefs: Settings) => new Date(at).toLocaleString(localeSetting(prefs));

/** The "Data & backups" section: where the data lives, backups, and exporting everything. */
export function DataSettings() {
  const app = useApp();
  const prefs = useSettings();
  const { settings: settingsStore, toasts } = useServices();
  const toast = (message: string) => toasts.show(message);
  const [storage, refreshStorage] = useStorageEstimate();
  const [backups, setBackups] = useState<readonly BackupRecord[]>([]);
  const [busy, setBusy] = useState<string | null>(null);
  const [pending, setPending] = useState<PendingRestore | null>(null);
  const picker = useRef<HTMLInputElement>(null);
  const now = useNow(30_000);

  const refresh = useCallback(() => {
    app.backups.list().then(setBackups, () => setBackups([]));
    refreshStorage();
  }, [app, refreshStorage]);
  useEffect(refresh, [refresh]);

  // One action at a time; its failure is told, and the list follows whatever happened.
  const act = (name: string, action: () => Promise<void>) => {
    setBusy(name);
    action()
      .catch((error: unknown) => toast(errorMessage(error, 'Something went wrong')))
      .finally(() => {
        setBusy(null);
        refresh();
      });
  };
  const workspace = app.store.name;

  return (
    <div className="data-settings">
      <h3 className="settings-heading">Where your data lives</h3>
      <p>
        Everything is stored in this browser on this device ({storage.used === null ? 'checking…' : `${formatBytes(storage.used) || '0 B'} used`}). Clearing this site’s
        data deletes it, so keep backups somewhere else too. The desktop app lets you choose a folder on disk.
      </p>
      {storage.persisted === false && storage.canPersist && (
        <div className="settings-row">
          <div>
            <div>Protect from automatic clean-up</div>
            <div className="menu-description">Browsers may clear data of sites you don’t visit often unless you allow this.</div>
          </div>
          <button
            type="button"
            className="button"
            disabled={busy !== null}
            onClick={() =>
              act('protect', async () => {
                const granted = await navigator.storage.persist();
                toast(granted ? 'Storage is now protected' : 'The browser declined. Bookmarking or installing the app usually helps.');
              })
            }
          >
            Protect
          </button>
        </div>
      )}

      <h3 className="settings-heading">Backups</h3>
      <div className="settings-row">
        <div>
          <div>Automatic backups</div>
          <div className="menu-description">{prefs.lastBackupAt === null ? 'No backups yet.' : `Last backup ${relativeTime(prefs.lastBackupAt, now, localeSetting(prefs))}.`}</div>
        </div>
        <select
          aria-label="Automatic backups"
          value={prefs.backupSchedule}
          onChange={(event) => settingsStore.update({ backupSchedule: event.target.value as typeof prefs.backupSchedule })}
        >
          <option value="daily">Every day</option>
          <option value="weekly">Every week</option>
          <option value="off">Off</option>
        </select>
      </div>
      <div className="settings-row">
        <div>
          <div>Keep</div>
          <div className="menu-description">Older backups are removed automatically.</div>
        </div>
        <select aria-label="Keep" value={prefs.backupKeep} onChange={(event) => settingsStore.update({ backupKeep: Number(event.target.value) })}>
          {[3, 7, 14, 30].map((n) => (
            <option key={n} value={n}>
              Last {n}
            </option>
          ))}
        </select>
      </div>
      <div className="settings-buttons">
        <button
          type="button"
          className="button"
          disabled={busy !== null}
          onClick={() =>
            act('backup', async () => {
              await saveBackup(app, settingsStore);
              toast('Backup saved');
            })
          }
        >
          {busy === 'backup' ? 'Backing up…' : 'Back up now'}
        </button>
        <button
          type="button"
          className="button"
          disabled={busy !== null}
          onClick={() =>
            act('download', async () => {
              const at = Date.now();
              downloadBytes(await buildBackup(app, at), backupFileName(workspace, at), 'application/zip');
            })
          }
        >
          Download a backup
        </button>
        <button type="button" className="button" disabled={busy !== null} onClick={() => picker.current?.click()}>
          Restore from file…
        </button>
        <input
          ref={picker}
          type="file"
          accept=".zip"
          hidden
          onChange={(event) => {
            const file = event.target.files?.[0];
            event.target.value = '';
            if (!file) return;
            act('read', async () => {
              const bytes = await bytesOf(file);
              let manifest;
              try {
                manifest = readManifest(bytes);
              } catch (error) {
                throw new Error(errorMessage(error, 'Couldn’t read that backup'));
              }
              setPending({ label: `“${manifest.workspace}” from ${dateText(manifest.createdAt, prefs)}`, bytes });
            });
          }}
        />
      </div>
      {backups.length > 0 && (
        <>
          <h4 className="settings-subheading">Saved backups</h4>
          <ul className="backup-list" aria-label="Saved backups">
            {backups.map((backup) => {
              const date = dateText(backup.at, prefs);
              return (
                <li key={backup.id} className="backup-row">
                  <span>
                    {date} <span className="muted">· {formatBytes(backup.size)}</span>
                  </span>
                  <button
                    type="button"
                    className="button"
                    aria-label={`Download the backup from ${date}`}
                    disabled={busy !== null}
                    onClick={() => downloadBytes(backup.data, backupFileName(workspace, backup.at), 'application/zip')}
                  >
                    Download
                  </button>
                  <button
                    type="button"
                    className="button"
                    aria-label={`Restore the backup from ${date}`}
                    disabled={busy !== null}
                    onClick={() => act('read', async () => setPending({ label: `from ${date}`, bytes: await bytesOf(backup.data), restoring: backup.id }))}
                  >
                    Restore
                  </button>
                  <button
                    type="button"
                    className="button is-danger"
                    aria-label={`Delete the backup from ${date}`}
                    disabled={busy !== null}
                    onClick={() => act('delete', () => app.backups.delete(backup.id))}
                  >
                    Delete
                  </button>
                </li>
              );
            })}
          </ul>
        </>
      )}

      <h3 className="settings-heading">Import and export</h3>
      <div className="settings-buttons">
        <button
          type="button"
          className="button"
          disabled={busy !== null}
          onClick={() =>
            act('export', async () => {
              const top = app.store.children(null).map((page) => page.id);
              const backup = { path: `${fileName(workspace, 'Workspace')} backup.workspace.zip`, bytes: await buildBackup(app) };
              const file = await exportPages(appExportSources(app), top, 'markdown', true, `${workspace} export`, [backup]);
              downloadBytes(file.bytes, file.name.endsWith('.zip') ? file.name : `${fileName(workspace, 'Workspace')} export.zip`, file.type);
              toast(`Exported ${file.pages} pages`);
            })
          }
        >
          {busy === 'export' ? 'Exporting…' : 'Export whole workspace (Markdown + CSV + backup)'}
        </button>
      </div>

      {pending && (
        <Dialog title="Restore backup?" className="confirm-dialog" onClose={() => busy === null && setPending(null)}>
          <h3 className="confirm-heading">Replace this workspace with the backup {pending.label}?</h3>
          <p>Everything in this workspace now is replaced. A backup of the current state is saved first, so you can come back to it.</p>
          <div className="confirm-buttons">
            <button type="button" className="button" disabled={busy !== null} onClick={() => setPending(null)}>
              Cancel
            </button>
            <button
              type="button"
              className="button is-danger is-primary"
              disabled={busy !== null}
              onClick={() =>
                act('restore', () =>
                  restoreAndReload(app, pending.bytes, {
                    settings: settingsStore,
                    safety: true,
                    restoring: pending.restoring,
                    reload: () => window.location.reload(),
                  }),
                )
              }
            >
              {busy === 'restore' ? 'Restoring…' : 'Replace and reload'}
            </button>
          </div>
        </Dialog>
      )}
    </div>
  );
}
