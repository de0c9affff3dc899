import type { Editor } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';

/**
 * Writes attributes onto the block a view shows, keeping the others; nothing when the view no
 * longer has a place or its place now holds a block of another type.
 */
export function writeAttrs(editor: Editor, getPos: () => number | undefined, node: PmNode, attrs: Record<string, unknown>): void {
  const pos = getPos();
  if (pos === undefined || editor.state.doc.nodeAt(pos)?.type !== node.type) return;
  editor.view.dispatch(editor.state.tr.setNodeMarkup(pos, undefined, { ...node.attrs, ...attrs }));
}
