export { uploadFile, resolveFile, scheduledBackup, setOpenWorkspace, type StoredUpload } from './storedFiles';
