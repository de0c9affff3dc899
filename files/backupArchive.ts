import { strFromU8, strToU8, unzipSync, zipSync, type UnzipFileInfo, type Zippable } from 'fflate';
import * as Y from 'yjs';
import { formatBytes } from '../core/ui';
import type { StoredFileRecord } from './FileStore';

/** One stored file as the manifest lists it. */
export interface ManifestFile {
  readonly id: string;
  readonly name: string;
  readonly type: string;
  readonly size: number;
  readonly path: string;
}

/** What a backup archive says about itself. */
export interface BackupManifest {
  readonly format: 'workspace-backup';
  readonly version: 1;
  readonly createdAt: number;
  readonly workspace: string;
  readonly docs: readonly string[];
  readonly files: readonly ManifestFile[];
}

/** Everything a backup holds, read and checked. */
export interface BackupContents {
  readonly manifest: BackupManifest;
  readonly docs: readonly (readonly [name: string, update: Uint8Array])[];
  readonly files: readonly (readonly [id: string, record: StoredFileRecord])[];
}

/** The most a backup may unpack to, so a hostile archive cannot exhaust memory. */
export const BACKUP_LIMITS: BackupLimits = Object.freeze({ bytes: 2 * 1024 ** 3, entries: 200_000 });

const MANIFEST = 'manifest.json';

const COMPRESSED = /^(image\/(png|jpeg|gif|webp|avif)|video\/|audio\/(mpeg|mp4|ogg|webm)|application\/(zip|gzip))/i;

/** Writes the archive: every document as one Yjs update, every file, and the manifest. */
export function writeBackup(
  workspace: string,
  createdAt: number,
  docs: readonly (readonly [string, Uint8Array])[],
  files: readonly (readonly [ManifestFile, Uint8Array])[],
): Uint8Array {
  const manifest: BackupManifest = {
    format: 'workspace-backup',
    version: 1,
    createdAt,
    workspace,
    docs: docs.map(([name]) => name),
    files: files.map(([file]) => file),
  };
  const entries: Zippable = Object.create(null) as Zippable;
  for (const [name, update] of docs) entries[`docs/${encodeURIComponent(name)}.yjs`] = update;
  // Pictures, films, sound and archives are compressed already: deflating them again costs
  // most of a backup's time and saves nothing, so they are stored as they are.
  for (const [file, bytes] of files) entries[file.path] = COMPRESSED.test(file.type) ? [bytes, { level: 0 }] : bytes;
  entries[MANIFEST] = strToU8(JSON.stringify(manifest, null, 2));
  return zipSync(entries, { level: 6 });
}

/** The most entries and unpacked bytes an archive may have. */
export interface BackupLimits {
  readonly bytes: number;
  readonly entries: number;
}

function unzip(bytes: Uint8Array, limits: BackupLimits, only?: string): Record<string, Uint8Array> {
  let entries = 0;
  let total = 0;
  const filter = (info: UnzipFileInfo) => {
    entries += 1;
    total += info.originalSize;
    if (entries > limits.entries) throw new BackupError(`This backup has more than ${limits.entries} entries, more than the app can read.`);
    if (total > limits.bytes) throw new BackupError(`This backup unpacks to more than ${formatBytes(limits.bytes)}, more than the app can read.`);
    return only === undefined || info.name === only;
  };
  try {
    return unzipSync(bytes, { filter });
  } catch (error) {
    if (error instanceof BackupError) throw error;
    throw new BackupError('That file isn’t a workspace backup (it isn’t a valid zip).');
  }
}

/** A backup that cannot be used, with the reason in words for the user. */
export class BackupError extends Error {
  override readonly name = 'BackupError';
}

const ID = /^[A-Za-z0-9_-]{1,64}$/;

/** Reads and checks only the manifest of an archive. */
export function readManifest(bytes: Uint8Array, limits: BackupLimits = BACKUP_LIMITS): BackupManifest {
  const entry = unzip(bytes, limits, MANIFEST)[MANIFEST];
  if (!entry) throw new BackupError('That file isn’t a workspace backup (no manifest).');
  let parsed: unknown;
  try {
    parsed = JSON.parse(strFromU8(entry));
  } catch {
    throw new BackupError('That file isn’t a workspace backup (its manifest can’t be read).');
  }
  const record = (typeof parsed === 'object' && parsed !== null ? parsed : {}) as Record<string, unknown>;
  if (record.format !== 'workspace-backup' || record.version !== 1) throw new BackupError('This backup was made by a newer version of the app.');
  const docs = Array.isArray(record.docs) ? record.docs.filter((name): name is string => typeof name === 'string') : [];
  // Without its workspace document a restore would leave nothing to open: refuse before anything changes.
  if (!docs.includes('workspace')) throw new BackupError('The backup is incomplete (missing workspace).');
  const files = Array.isArray(record.files) ? record.files : [];
  return {
    format: 'workspace-backup',
    version: 1,
    createdAt: typeof record.createdAt === 'number' ? record.createdAt : 0,
    workspace: typeof record.workspace === 'string' ? record.workspace : '',
    docs: [...new Set(docs)],
    files: files.map(manifestFile),
  };
}

function manifestFile(value: unknown): ManifestFile {
  const { id, name, type, size, path } = (typeof value === 'object' && value !== null ? value : {}) as Record<string, unknown>;
  if (typeof id !== 'string' || !ID.test(id) || path !== `files/${id}` || typeof size !== 'number' || !Number.isInteger(size) || size < 0) {
    throw new BackupError('The backup is damaged (its list of files can’t be read).');
  }
  return { id, name: typeof name === 'string' ? name : 'file', type: typeof type === 'string' ? type : '', size, path };
}

/**
 * Reads the whole archive and checks it before anything is changed: the manifest, every
 * document present and applying cleanly to a fresh document, every file present at its size.
 */
export function readBackup(bytes: Uint8Array, limits: BackupLimits = BACKUP_LIMITS): BackupContents {
  const manifest = readManifest(bytes, limits);
  const entries = unzip(bytes, limits);
  const docs = manifest.docs.map((name) => {
    const update = entries[`docs/${encodeURIComponent(name)}.yjs`];
    if (!update) throw new BackupError(`The backup is incomplete (missing ${name}).`);
    const scratch = new Y.Doc();
    try {
      Y.applyUpdate(scratch, update);
    } catch {
      throw new BackupError(`The backup is damaged (${name} can’t be read).`);
    } finally {
      scratch.destroy();
    }
    // Parts that wait for changes the archive lacks mean the document was written incompletely.
    if (scratch.store.pendingStructs !== null || scratch.store.pendingDs !== null) {
      throw new BackupError(`The backup is damaged (${name} is incomplete).`);
    }
    return [name, update] as const;
  });
  const files = manifest.files.map((file) => {
    const data = entries[file.path];
    if (!data) throw new BackupError(`The backup is incomplete (missing ${file.path}).`);
    if (data.length !== file.size) throw new BackupError(`The backup is damaged (${file.name} has the wrong size).`);
    const record: StoredFileRecord = { blob: new Blob([data as Uint8Array<ArrayBuffer>], { type: file.type }), name: file.name, type: file.type, size: file.size };
    return [file.id, record] as const;
  });
  return { manifest, docs, files };
}
