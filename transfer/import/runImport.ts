import { importCsvFiles } from './csvDatabase';
import { importFolder } from './folderImport';
import { gatherFiles, type ImportFile } from './gatherFiles';
import { importWordFiles } from './wordImport';
import { ImportContext, type ImportProgress, type ImportStats, type ImportWorkspace } from './ImportContext';

/** The import sources this build reads. */
export type ImportSourceId = 'markdown' | 'html' | 'csv' | 'docx';

/** One choice of the import dialog: its name, its hint and the files its chooser offers. */
export interface ImportSource {
  readonly id: ImportSourceId;
  readonly name: string;
  readonly hint: string;
  readonly accept: string;
  /** Whether a whole folder can be chosen. */
  readonly folders: boolean;
}

/** The import sources, in the dialog's order. */
export const IMPORT_SOURCES: readonly ImportSource[] = [
  { id: 'markdown', name: 'Markdown', hint: 'One or more .md files, a folder, or a .zip of a folder.', accept: '.md,.markdown,.txt,.zip', folders: true },
  { id: 'html', name: 'HTML', hint: '.html files or a .zip of a website folder.', accept: '.html,.htm,.zip', folders: true },
  { id: 'csv', name: 'CSV', hint: 'Each file becomes a database; column types are detected.', accept: '.csv', folders: false },
  { id: 'docx', name: 'Word', hint: '.docx documents, with images.', accept: '.docx', folders: false },
];

async function runSource(context: ImportContext, source: ImportSourceId): Promise<void> {
  switch (source) {
    case 'markdown':
      return importFolder(context, 'md');
    case 'html':
      return importFolder(context, 'html');
    case 'csv':
      return importCsvFiles(context);
    case 'docx':
      return importWordFiles(context);
    default: {
      const never: never = source;
      return never;
    }
  }
}

/**
 * Imports files as pages and databases under a parent page (null: the top level) and returns
 * what was made. Fails with a message for the user; what was made before a failure stays.
 */
export async function runImport(
  workspace: ImportWorkspace,
  files: readonly ImportFile[],
  source: ImportSourceId,
  parentId: string | null,
  onProgress?: ImportProgress,
): Promise<ImportStats> {
  const vfs = await gatherFiles(files);
  if (vfs.size === 0) throw new Error('No files to import.');
  const context = new ImportContext(workspace, vfs, parentId, onProgress);
  await runSource(context, source);
  if (context.stats.rootIds.length === 0 && context.stats.pages === 0) throw new Error('Nothing in those files could be imported.');
  return context.stats;
}

const counted = (n: number, word: string) => `${n} ${word}${n === 1 ? '' : 's'}`;

/** The sentence that sums up a finished import. */
export function importSummary(stats: ImportStats): string {
  const databases = stats.databases > 0 ? `, ${counted(stats.databases, 'database')}` : '';
  const files = stats.files > 0 ? ` and ${counted(stats.files, 'file')}` : '';
  return `Imported ${counted(stats.pages, 'page')}${databases}${files}.`;
}
