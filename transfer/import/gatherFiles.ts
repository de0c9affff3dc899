import { unzipSync } from 'fflate';
import { baseName } from './importPaths';

/** One chosen or dropped file: its name, its path within a chosen folder (else its name), its size and bytes. */
export interface ImportFile {
  readonly name: string;
  readonly path: string;
  readonly size: number;
  bytes(): Promise<Uint8Array>;
}

/** The most that one import reads: 500 MB. */
export const IMPORT_LIMIT = 500 * 1024 * 1024;

/** The file as an import reads it; a file from a chosen folder keeps its path below the folder's parent. */
export function importFile(file: File): ImportFile {
  return {
    name: file.name,
    path: file.webkitRelativePath || file.name,
    size: file.size,
    bytes: async () => new Uint8Array(await file.arrayBuffer()),
  };
}

const isZip = (name: string) => name.toLowerCase().endsWith('.zip');

// Folders, the resource forks an archiver of one system adds, and another's folder settings.
function skipped(path: string): boolean {
  return path.endsWith('/') || path.startsWith('__MACOSX/') || baseName(path) === '.DS_Store';
}

function unpack(bytes: Uint8Array, name: string, into: Map<string, Uint8Array>): void {
  let entries: Record<string, Uint8Array>;
  try {
    entries = unzipSync(bytes, { filter: (entry) => !skipped(entry.name) });
  } catch {
    throw new Error(`${name} isn't a valid zip file.`);
  }
  for (const [path, data] of Object.entries(entries)) {
    // An archive inside the archive is read as if its entries were in this one.
    if (isZip(path)) unpack(data, baseName(path), into);
    else into.set(path, data);
  }
}

/**
 * The files of one import, path to bytes, in the order found: archives unpacked, anything
 * else under its path. Refuses more than the limit before anything is read.
 */
export async function gatherFiles(files: readonly ImportFile[]): Promise<Map<string, Uint8Array>> {
  let total = 0;
  for (const file of files) {
    total += file.size;
    if (total > IMPORT_LIMIT) throw new Error('Imports are limited to 500 MB at a time.');
  }
  const vfs = new Map<string, Uint8Array>();
  for (const file of files) {
    const bytes = await file.bytes();
    if (isZip(file.name)) unpack(bytes, file.name, vfs);
    else vfs.set(file.path.replace(/^\/+/, ''), bytes);
  }
  return vfs;
}
