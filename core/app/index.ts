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
export { BOOKKEEPING_ORIGIN } from './origins';
