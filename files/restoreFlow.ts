import { BackupError } from './backupArchive';
import { restoreBackup, saveBackup, type BackupSettings, type BackupWorkspace } from './backups';

/**
 * Restores an archive over the workspace and reloads. With a safety backup, the current
 * state is saved first (keeping at least three, and sparing the backup being restored).
 * An archive that fails its checks throws and changes nothing; once the store may have
 * changed the interface always reloads, so no view keeps the old documents.
 */
export async function restoreAndReload(
  app: BackupWorkspace,
  bytes: Uint8Array,
  options: { readonly settings: BackupSettings; readonly safety: boolean; readonly restoring?: number; readonly reload: () => void },
): Promise<void> {
  if (options.safety) {
    const keep = Math.max(options.settings.get().backupKeep, 3);
    await saveBackup(app, options.settings, keep, new Set(options.restoring === undefined ? [] : [options.restoring]));
  }
  try {
    await restoreBackup(app, bytes);
  } catch (error) {
    if (error instanceof BackupError) throw error;
    options.reload();
    throw error;
  }
  options.reload();
}

/** The bytes of a backup or a chosen file. */
export async function bytesOf(blob: Blob): Promise<Uint8Array> {
  return new Uint8Array(await blob.arrayBuffer());
}
