import { newId } from '../core/ids';
import type { DocRegistry } from '../core/storage';
import type { WorkspaceStore } from '../core/workspace';

/** What storing a file on this device gives back. */
export interface StoredUpload {
  readonly src: string;
  readonly name: string;
  readonly size: number;
}

const LIMIT = 209_715_200;

// Kept in memory for this run: the stored-file module with its browser database replaces
// this one behind the same operations.
const blobs = new Map<string, Blob>();
const addresses = new Map<string, string>();

/** Stores a file and returns its "local:" reference. */
export async function uploadFile(file: File): Promise<StoredUpload> {
  if (file.size > LIMIT) throw new Error('Files must be 200 MB or smaller');
  const id = newId('file');
  blobs.set(id, file);
  return { src: `local:${id}`, name: file.name, size: file.size };
}

/** An address the interface can display for a file reference. */
export async function resolveFile(src: string): Promise<string> {
  if (!src.startsWith('local:')) return src;
  const id = src.slice('local:'.length);
  const known = addresses.get(id);
  if (known) return known;
  const blob = blobs.get(id);
  if (!blob) throw new Error('File not found on this device');
  const address = URL.createObjectURL(blob);
  addresses.set(id, address);
  return address;
}

/** What a backup is taken of: the workspace and every document it names. */
export interface BackupWorkspace {
  readonly registry: DocRegistry;
  readonly store: WorkspaceStore;
}

/** Saves a backup when one is due; true when one was saved. Backups are not built yet. */
export async function scheduledBackup(_workspace: BackupWorkspace, _now: number): Promise<boolean> {
  return false;
}

/** Tells the stored files which server workspace is open, or none. */
export function setOpenWorkspace(_id: string | null): void {}
