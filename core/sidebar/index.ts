export { filterTrash } from './trash';
export { PAGE_DRAG_TYPE, dropZoneAt, dropPage, dropClass, type DropZone, type DropOutcome } from './dropZone';
export { treeRows, rowIndent, toggledExpanded, type TreeRow, type PageRow, type EmptyRow } from './treeRows';
export {
  TOP_LEVEL,
  titleOf,
  includesRow,
  movePlaceholder,
  moveDestinations,
  movePagesTo,
  type MoveDestination,
  type MoveSource,
} from './moveTargets';
export { MIN_SIDEBAR_WIDTH, MAX_SIDEBAR_WIDTH, DEFAULT_SIDEBAR_WIDTH, resizedWidth } from './sidebarWidth';
export { renamePage, renameWorkspace } from './rename';
