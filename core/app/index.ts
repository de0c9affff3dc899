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
} from './EditorHost';
export { BUILT_FEATURES, type EditorFeatures } from './features';
export { AppController, damageMessage, type OpenOptions, type CloudWorkspace } from './AppController';
export { isFresh, FRESH_MS } from './freshPage';
export { summaryOf } from './hostFor';
export { DERIVE_DELAY, TOUCH_INTERVAL } from './pageWatcher';
export { VERSION_DELAY } from './versionWatcher';
