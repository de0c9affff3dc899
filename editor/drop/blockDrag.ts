import type { EditorView } from '@tiptap/pm/view';

/**
 * Starts dragging the selected blocks from outside the editable area (the block handle's
 * grip): the engine's own drop reads `view.dragging` to move them rather than copy.
 */
export function startBlockDrag(view: EditorView, dom: HTMLElement | null, dataTransfer: DataTransfer): void {
  const slice = view.state.selection.content();
  dataTransfer.effectAllowed = 'copyMove';
  dataTransfer.setData('text/plain', slice.content.textBetween(0, slice.content.size, '\n\n'));
  if (dom) dataTransfer.setDragImage(dom, 0, 0);
  view.dragging = { slice, move: true };
}

/** Ends a drag begun by `startBlockDrag`, once the drop that may read it has run. */
export function endBlockDrag(view: EditorView): void {
  setTimeout(() => {
    view.dragging = null;
  }, 50);
}
