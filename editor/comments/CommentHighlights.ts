import { Extension } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import { Plugin, PluginKey, TextSelection, type EditorState } from '@tiptap/pm/state';
import { Decoration, DecorationSet } from '@tiptap/pm/view';
import { decodeRange } from './anchors';
import type { CommentFocus } from './CommentFocus';
import type { CommentStore } from './CommentStore';
import type { CommentThread } from './records';

/** The page's threads and what its comments panel shows; null where comments are not shown. */
export interface CommentHighlightsOptions {
  comments: { readonly store: CommentStore; readonly focus: CommentFocus } | null;
}

const highlightsKey = new PluginKey<DecorationSet>('commentHighlights');
const REFRESH = 'refreshCommentHighlights';

/** The inside of the block with this id, or null. */
function blockRange(doc: PmNode, blockId: string): { from: number; to: number } | null {
  let found: { from: number; to: number } | null = null;
  doc.descendants((node, pos) => {
    if (found) return false;
    if (node.attrs.id === blockId && !node.isText) {
      found = { from: pos + 1, to: pos + node.nodeSize - 1 };
      return false;
    }
    return true;
  });
  return found;
}

/** Where a thread's highlight lies now, or null when its passage or block is gone. */
export function threadRange(state: EditorState, thread: CommentThread): { from: number; to: number } | null {
  if (thread.anchor.kind === 'text') return decodeRange(state, thread.anchor);
  if (thread.anchor.kind === 'block') return blockRange(state.doc, thread.anchor.blockId);
  return null;
}

function decorations(state: EditorState, store: CommentStore, focus: CommentFocus): DecorationSet {
  if (!focus.shown) return DecorationSet.empty;
  const found: Decoration[] = [];
  const add = (range: { from: number; to: number } | null, id: string, active: boolean): void => {
    if (!range || range.from >= range.to || range.to > state.doc.content.size) return;
    found.push(
      Decoration.inline(range.from, range.to, { class: active ? 'comment-highlight is-active' : 'comment-highlight', 'data-comment': id }),
    );
  };
  for (const thread of store.threads()) {
    if (!thread.resolved) add(threadRange(state, thread), thread.id, thread.id === focus.active);
  }
  const draft = focus.draft;
  if (draft?.kind === 'text') add(decodeRange(state, draft.range), 'draft', true);
  return DecorationSet.create(state.doc, found);
}

/**
 * Draws the highlights of unresolved threads and of the draft while the comments panel is open;
 * a click on one makes its thread active, and revealing a thread selects its passage.
 */
export const CommentHighlights = Extension.create<CommentHighlightsOptions>({
  name: 'commentHighlights',
  addOptions() {
    return { comments: null };
  },
  addProseMirrorPlugins() {
    const { comments } = this.options;
    if (!comments) return [];
    const { store, focus } = comments;
    return [
      new Plugin<DecorationSet>({
        key: highlightsKey,
        state: {
          init: (_, state) => decorations(state, store, focus),
          apply: (tr, set, _old, state) => (tr.getMeta(REFRESH) ? decorations(state, store, focus) : set.map(tr.mapping, tr.doc)),
        },
        props: {
          decorations: (state) => highlightsKey.getState(state),
          handleClick: (_view, _pos, event) => {
            const id = event.target instanceof Element ? event.target.closest('.comment-highlight')?.getAttribute('data-comment') : null;
            if (id && id !== 'draft') focus.setActive(id);
            return false;
          },
        },
        view: (view) => {
          const refresh = (): void => {
            // A refresh can arrive from the panel while the editor is being torn down.
            if (!view.isDestroyed) view.dispatch(view.state.tr.setMeta(REFRESH, true).setMeta('addToHistory', false));
          };
          const stops = [
            store.subscribe(refresh),
            focus.subscribe(refresh),
            focus.onReveal((threadId) => {
              const thread = store.thread(threadId);
              const range = thread && threadRange(view.state, thread);
              if (!range) return;
              view.dispatch(view.state.tr.setSelection(TextSelection.create(view.state.doc, range.from, range.to)).scrollIntoView());
              view.focus();
            }),
          ];
          // The first drawing may lack the binding, which the shared-document plugin sets up on its own view.
          queueMicrotask(refresh);
          return { destroy: () => stops.forEach((stop) => stop()) };
        },
      }),
    ];
  },
});
