import * as Y from 'yjs';
import type { DocRegistry } from '../core/storage';
import type { WorkspaceStore } from '../core/workspace';
import type { BackupStore } from './BackupStore';
import type { FileStore } from './FileStore';
import type { Settings } from '../core/settings';
import { readBackup, writeBackup, type ManifestFile } from './backupArchive';
import type { BackupRecord } from './BackupStore';
import { fileName } from './fileName';

/** What backups are taken of and restored into: the open workspace, its files and its saved backups. */
export interface BackupWorkspace {
  /** Stores what the open pages still hold back. */
  flush(): Promise<void>;
  readonly registry: DocRegistry;
  readonly store: Pick<WorkspaceStore, 'name'>;
  readonly files: FileStore;
  readonly backups: BackupStore;
  /** The search texts, which describe the replaced pages until they are read again. */
  readonly index: { rebuild(): Promise<void> };
}

/** Interval of each backup schedule, in milliseconds. */
export const SCHEDULE_MS = Object.freeze({ daily: 86_400_000, weekly: 604_800_000 });

/** The settings backups read and write. */
export interface BackupSettings {
  get(): Pick<Settings, 'backupSchedule' | 'backupKeep' | 'lastBackupAt'>;
  update(patch: Partial<Pick<Settings, 'lastBackupAt'>>): void;
}

/** The whole workspace as one archive: every stored document, every stored file, a manifest. */
export async function buildBackup(app: BackupWorkspace, now = Date.now()): Promise<Uint8Array> {
  await app.flush();
  const names = [...new Set(['workspace', ...(await app.registry.storedDocs())])];
  const docs: (readonly [string, Uint8Array])[] = [];
  for (const name of names) docs.push([name, await app.registry.with(name, (doc) => Y.encodeStateAsUpdate(doc))]);
  const files: (readonly [ManifestFile, Uint8Array])[] = [];
  for (const file of await app.files.listFiles()) {
    const bytes = new Uint8Array(await file.blob.arrayBuffer());
    files.push([{ id: file.id, name: file.name, type: file.type, size: bytes.length, path: `files/${file.id}` }, bytes]);
  }
  return writeBackup(app.store.name, now, docs, files);
}

/**
 * Replaces the workspace with an archive's. The whole archive is checked first, and
 * files (which only add) are written before the documents are replaced, so a failure
 * part-way leaves either the old workspace or the new one with all its files.
 * The caller reloads the interface afterwards, whatever happened.
 */
export async function restoreBackup(app: BackupWorkspace, bytes: Uint8Array): Promise<void> {
  const backup = readBackup(bytes);
  for (const [id, record] of backup.files) await app.files.putFile(id, record);
  await app.registry.replaceAll(backup.docs);
  const stored = new Set(await app.registry.storedDocs());
  const missing = backup.manifest.docs.find((name) => !stored.has(name));
  if (missing) throw new Error(`The restore did not complete (${missing} was not stored).`);
  await app.index.rebuild();
}

/**
 * Builds and saves a backup, keeps the newest `keep` (at least one, plus any in `spare`)
 * and records when it was taken.
 */
export async function saveBackup(
  app: BackupWorkspace,
  settings: BackupSettings,
  keep = settings.get().backupKeep,
  spare: ReadonlySet<number> = new Set(),
): Promise<BackupRecord> {
  const at = Date.now();
  const record = await app.backups.add(at, await buildBackup(app, at));
  await app.backups.prune(keep, spare);
  settings.update({ lastBackupAt: at });
  return record;
}

/** Saves a backup when the schedule says one is due; true when one was saved. */
export async function scheduledBackup(app: BackupWorkspace, now: number, settings: BackupSettings): Promise<boolean> {
  const { backupSchedule, lastBackupAt } = settings.get();
  if (backupSchedule === 'off') return false;
  if (lastBackupAt !== null && now - lastBackupAt < SCHEDULE_MS[backupSchedule]) return false;
  await saveBackup(app, settings);
  return true;
}

/** The download name of a backup of a workspace taken at a time: its date is written in UTC. */
export function backupFileName(workspace: string, at: number): string {
  return `${fileName(workspace, 'Workspace')} backup ${new Date(at).toISOString().slice(0, 10)}.workspace.zip`;
}
