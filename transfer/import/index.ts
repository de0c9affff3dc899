export { runImport, importSummary, IMPORT_SOURCES, type ImportSource, type ImportSourceId } from './runImport';
export { importFile, IMPORT_LIMIT, type ImportFile } from './gatherFiles';
export type { ImportStats, ImportWorkspace, ImportProgress } from './ImportContext';
export { droppedFiles } from './droppedFiles';
