export { uploadFile, resolveFile, scheduledBackup, setOpenWorkspace, type StoredUpload, type BackupWorkspace } from './storedFiles';
