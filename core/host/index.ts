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
