export type {
  EditorHost,
  PageSummary,
  Person,
  UploadResult,
  LinkPreview,
  SharedDocHandle,
  PagePresence,
  DatabaseBlockProps,
  RowPropertiesProps,
  DatabaseLayout,
} from './EditorHost';
export { BUILT_FEATURES, type EditorFeatures } from './features';
