export { MapStore, type NewNode, type EdgeOptions, type EdgePatch } from './MapStore';
export type { MapStoreOptions, WriteOptions } from './MapStoreCore';
export { MapOrigin, isMapOrigin, isQuietMapOrigin } from './origins';
export {
  FIELDS,
  JSON_FORMAT,
  LAYOUTS,
  PALETTE,
  SCHEMA_VERSION,
  type Attachment,
  type LayoutName,
  type MapEdge,
  type MapGroup,
  type MapNode,
  type NodeFields,
  type SizeClass,
  type Viewport,
} from './records';
export type { MapMeta, MapSnapshot } from './snapshot';
export { IMPORT_LIMITS, copyMap, exportJSON, importJSON, parseMapJSON, type ImportOptions, type MapExport } from './mapJson';
export { exportMarkdown, hasMap, linkedPages, plainTextOf, referencesTo } from './mapText';
export { MAP_DOCUMENTS } from './mapDocuments';
export { mapFingerprint, mapOutline, mapToLines, type MapLine, type OutlineEntry } from './mapOutline';
export { LAYOUT_LABELS, computeLayout, startLayout, type LayoutOptions, type LayoutResult, type LayoutRun } from '../layout/computeLayout';
export { estimateSize, type Size } from '../layout/estimateSize';
export { separate, type MutablePoint, type SeparateOptions } from '../layout/separate';
export { visibleIds } from '../layout/layoutTree';
