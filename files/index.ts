export {
  FileStore,
  FILES_DATABASE,
  FILE_LIMIT,
  LOCAL_PREFIX,
  UNHELD_URL_MS,
  type StoredFileRecord,
  type ListedFile,
  type StoredUpload,
  type FileHold,
  type ObjectUrls,
} from './FileStore';
export { contentTypeFor } from './contentType';
export { scheduledBackup } from './scheduledBackup';
