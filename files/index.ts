export {
  FileStore,
  FILES_DATABASE,
  FILE_LIMIT,
  LOCAL_PREFIX,
  type StoredFileRecord,
  type ListedFile,
  type StoredUpload,
  type FileHold,
  type ObjectUrls,
} from './FileStore';
export { contentTypeFor } from './contentType';
export { fileName } from './fileName';
export { BackupStore, BACKUPS_DATABASE, type BackupRecord } from './BackupStore';
export { BackupError, BACKUP_LIMITS, readBackup, readManifest, writeBackup, type BackupManifest, type BackupContents, type ManifestFile } from './backupArchive';
export { buildBackup, restoreBackup, saveBackup, scheduledBackup, backupFileName, SCHEDULE_MS, type BackupSettings, type BackupWorkspace } from './backups';
export { restoreAndReload, bytesOf } from './restoreFlow';
