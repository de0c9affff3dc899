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
