import type { WorkspaceStore } from '../workspace';

/** The data type a dragged sidebar row carries its page id under. */
export const PAGE_DRAG_TYPE = 'application/x-workspace-page';

/** Where on a row a dragged page would land. */
export type DropZone = 'before' | 'inside' | 'after';

/** The percentage of a row's height, from the top, below which a drop goes before the row. */
const BEFORE_PERCENT = 28;
/** The percentage of a row's height, from the top, beyond which a drop goes after the row. */
const AFTER_PERCENT = 72;

/** The drop zone for a pointer `offsetY` pixels below the top of a row `height` pixels tall. */
export function dropZoneAt(offsetY: number, height: number): DropZone {
  // In whole percent, so that a pointer exactly on a limit is not pushed across it by rounding.
  if (offsetY * 100 < height * BEFORE_PERCENT) return 'before';
  if (offsetY * 100 > height * AFTER_PERCENT) return 'after';
  return 'inside';
}

/** The class a row shows while a drag hovers over that zone. */
export function dropClass(zone: DropZone): string {
  return `drop-${zone}`;
}

/** What a drop did: moved the page, was refused by the tree, or was a drop of a page on itself. */
export type DropOutcome = 'moved' | 'refused' | 'ignored';

/**
 * Drops one page on another's row: inside goes last among the target's children, before and
 * after go next to the target under the target's parent.
 */
export function dropPage(
  store: Pick<WorkspaceStore, 'getPage' | 'movePage'>,
  draggedId: string,
  targetId: string,
  zone: DropZone,
): DropOutcome {
  if (draggedId === targetId) return 'ignored';
  const target = store.getPage(targetId);
  if (!target) return 'ignored';
  const moved =
    zone === 'inside'
      ? store.movePage(draggedId, targetId)
      : store.movePage(draggedId, target.parentId, zone === 'before' ? { beforeId: targetId } : { afterId: targetId });
  return moved ? 'moved' : 'refused';
}
