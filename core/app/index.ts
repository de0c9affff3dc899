export type {
  EditorHost,
  PageSummary,
  Person,
  UploadResult,
  LinkPreview,
  SharedDocHandle,
  HostBlock,
  PagePresence,
  DatabaseBlockProps,
  DatabaseLayout,
} from './EditorHost';
export { BOOKKEEPING_ORIGIN } from './origins';
