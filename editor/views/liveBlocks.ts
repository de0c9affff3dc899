import { Extension } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import { Plugin, PluginKey, type EditorState } from '@tiptap/pm/state';
import { Decoration, DecorationSet } from '@tiptap/pm/view';

/** The class of the top-level blocks that hold an end of the selection. */
export const LIVE_BLOCK_CLASS = 'is-live';

/** The key of the plugin that marks the blocks holding the selection. */
export const liveBlocksKey = new PluginKey<DecorationSet>('liveBlocks');

function topLevelRange(doc: PmNode, pos: number, side: 'start' | 'end'): { from: number; to: number } | null {
  const $pos = doc.resolve(pos);
  if ($pos.depth === 0) {
    // Between blocks (the edge of a selected block): the block the selection covers on that side.
    const before = $pos.nodeBefore;
    const after = $pos.nodeAfter;
    if (after && (side === 'start' || !before)) return { from: pos, to: pos + after.nodeSize };
    return before ? { from: pos - before.nodeSize, to: pos } : null;
  }
  const from = $pos.before(1);
  return { from, to: from + $pos.node(1).nodeSize };
}

function liveRanges(state: EditorState): { from: number; to: number }[] {
  const { doc, selection } = state;
  const first = topLevelRange(doc, selection.from, 'start');
  const last = topLevelRange(doc, selection.to, 'end');
  const ranges = first ? [first] : [];
  if (last && last.from !== first?.from) ranges.push(last);
  return ranges;
}

function liveDecorations(state: EditorState): DecorationSet {
  return DecorationSet.create(
    state.doc,
    liveRanges(state).map(({ from, to }) => Decoration.node(from, to, { class: LIVE_BLOCK_CLASS })),
  );
}

/** Whether the set already marks exactly the blocks the selection is in; a caret moving inside one keeps it. */
function marksSame(set: DecorationSet, state: EditorState): boolean {
  const marked = set.find();
  const wanted = liveRanges(state);
  return marked.length === wanted.length && wanted.every((range, i) => marked[i]?.from === range.from && marked[i]?.to === range.to);
}

/**
 * Marks the top-level blocks holding the selection's ends, which the style sheet keeps rendered while
 * blocks off screen skip their rendering. The browser places typed text from layout, and a block made
 * by Enter has had no frame yet to be judged on screen: unmarked, the next key landed out of order.
 */
export const LiveBlocks = Extension.create({
  name: 'liveBlocks',
  addProseMirrorPlugins() {
    return [
      new Plugin<DecorationSet>({
        key: liveBlocksKey,
        state: {
          init: (_config, state) => liveDecorations(state),
          apply: (tr, previous, _old, state) => {
            // Typing inside a block keeps it marked: the mapped set is kept rather than built anew.
            const kept = tr.docChanged ? previous.map(tr.mapping, state.doc) : previous;
            return (tr.docChanged || tr.selectionSet) && !marksSame(kept, state) ? liveDecorations(state) : kept;
          },
        },
        props: { decorations: (state) => liveBlocksKey.getState(state) },
      }),
    ];
  },
});
