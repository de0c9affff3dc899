export type {
  EditorHost,
  PageSummary,
  Person,
  UploadResult,
  LinkPreview,
  SharedDocHandle,
  PagePresence,
  DatabaseBlockProps,
  DatabaseLayout,
} from '../host';
export { BUILT_FEATURES, type EditorFeatures } from '../host';
export { AppController, damageMessage, type OpenOptions, type CloudWorkspace } from './AppController';
export { isFresh, FRESH_MS } from './freshPage';
export { summaryOf } from './hostFor';
export { DERIVE_DELAY, TOUCH_INTERVAL } from './pageWatcher';
export { VERSION_DELAY } from './versionWatcher';
export { restoreWithToast, deleteForGood } from './trashActions';
export { trashPage, duplicatePage, toggleLock, toggleFavorite, saveAsTemplate, copyLink, errorMessage } from './pageActions';
