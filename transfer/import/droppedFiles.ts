import { importFile, type ImportFile } from './gatherFiles';

function readEntries(reader: FileSystemDirectoryReader): Promise<FileSystemEntry[]> {
  return new Promise((resolve, reject) => reader.readEntries(resolve, reject));
}

// A folder's reader hands its entries out in batches until one comes back empty.
async function filesUnder(entry: FileSystemEntry, into: ImportFile[]): Promise<void> {
  if (entry.isFile) {
    const file = await new Promise<File>((resolve, reject) => (entry as FileSystemFileEntry).file(resolve, reject));
    into.push({ ...importFile(file), path: entry.fullPath.replace(/^\/+/, '') });
    return;
  }
  const reader = (entry as FileSystemDirectoryEntry).createReader();
  for (let batch = await readEntries(reader); batch.length > 0; batch = await readEntries(reader)) {
    for (const child of batch) await filesUnder(child, into);
  }
}

/** The files of a drop, dropped folders walked with their sub-folders, each path below the folder's parent. */
export async function droppedFiles(transfer: DataTransfer): Promise<ImportFile[]> {
  const entries = Array.from(transfer.items, (item) => (item.kind === 'file' ? item.webkitGetAsEntry() : null));
  if (entries.some((entry) => entry === null)) return Array.from(transfer.files, importFile);
  const files: ImportFile[] = [];
  for (const entry of entries) await filesUnder(entry as FileSystemEntry, files);
  return files;
}
