import { Extension, type Editor } from '@tiptap/core';
import { Plugin, PluginKey } from '@tiptap/pm/state';
import { Decoration, DecorationSet } from '@tiptap/pm/view';

/** How long a block named by a link stays highlighted. */
export const FLASH_MS = 1600;

const flashKey = new PluginKey<DecorationSet>('blockFlash');

/** Draws the class "flash" on the block a link pointed at. */
export const BlockFlash = Extension.create({
  name: 'blockFlash',
  addProseMirrorPlugins() {
    return [
      new Plugin<DecorationSet>({
        key: flashKey,
        state: {
          init: () => DecorationSet.empty,
          apply: (tr, set) => {
            const meta = tr.getMeta(flashKey) as { from: number; to: number } | null | undefined;
            if (meta === null) return DecorationSet.empty;
            if (meta) return DecorationSet.create(tr.doc, [Decoration.node(meta.from, meta.to, { class: 'flash' })]);
            return set.map(tr.mapping, tr.doc);
          },
        },
        props: { decorations: (state) => flashKey.getState(state) },
      }),
    ];
  },
});

/** Scrolls the first block whose id matches to the centre and flashes it; false when there is none. */
export function flashBlock(editor: Editor, blockId: string): boolean {
  let found: { from: number; to: number } | null = null;
  editor.state.doc.descendants((node, pos) => {
    if (found) return false;
    if (node.attrs.id === blockId && !node.isInline) found = { from: pos, to: pos + node.nodeSize };
    return !node.isTextblock;
  });
  if (!found) return false;
  const { from } = found;
  editor.view.dispatch(editor.state.tr.setMeta(flashKey, found));
  const dom = editor.view.nodeDOM(from);
  if (dom instanceof HTMLElement) dom.scrollIntoView({ block: 'center' });
  setTimeout(() => {
    if (!editor.isDestroyed) editor.view.dispatch(editor.state.tr.setMeta(flashKey, null));
  }, FLASH_MS);
  return true;
}
