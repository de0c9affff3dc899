import { Extension } from '@tiptap/core';
import { Plugin, PluginKey } from '@tiptap/pm/state';
import { Decoration, DecorationSet, type EditorView } from '@tiptap/pm/view';
import { dropBeside, dropTargetAt, sideAt, type DropSide } from './sideDrop';
import { normalizeColumns } from './normalizeColumns';
import { fromSharedDocument } from '../schema/sharedChange';

interface SideTarget {
  readonly pos: number;
  readonly side: DropSide;
}

/** The key of the column drop plugin; its state is the side target under the pointer. */
export const columnDropKey = new PluginKey<SideTarget | null>('columnDrop');

/** The side target under the pointer while a drag from this editor is over it. */
function targetUnder(view: EditorView, event: DragEvent): SideTarget | null {
  const found = view.posAtCoords({ left: event.clientX, top: event.clientY });
  if (!found) return null;
  const pos = dropTargetAt(view.state.doc.resolve(found.inside >= 0 ? found.inside + 1 : found.pos));
  if (pos === null) return null;
  const dom = view.nodeDOM(pos);
  if (!(dom instanceof HTMLElement)) return null;
  const box = dom.getBoundingClientRect();
  const side = sideAt(box, event.clientX);
  return side ? { pos, side } : null;
}

function setTarget(view: EditorView, target: SideTarget | null): void {
  const current = columnDropKey.getState(view.state) ?? null;
  if (current?.pos === target?.pos && current?.side === target?.side) return;
  view.dispatch(view.state.tr.setMeta(columnDropKey, { target }));
}

/**
 * Columns by drag and drop: a block dropped on another block's left or right edge makes
 * or widens a column group; after every local edit, emptied and single columns dissolve.
 * Changes from collaborators, from loading and from bookkeeping are left alone, so that
 * two replicas never both dissolve the same group.
 */
export const ColumnDrop = Extension.create({
  name: 'columnDrop',
  addProseMirrorPlugins() {
    return [
      new Plugin<SideTarget | null>({
        key: columnDropKey,
        state: {
          init: () => null,
          apply(tr, target) {
            const meta = tr.getMeta(columnDropKey) as { target: SideTarget | null } | undefined;
            if (meta) return meta.target;
            if (!target) return null;
            const mapped = tr.mapping.mapResult(target.pos, 1);
            return mapped.deleted ? null : { pos: mapped.pos, side: target.side };
          },
        },
        appendTransaction(transactions, oldState, newState) {
          // Bookkeeping kept out of undo history (ids given on opening, say) is no edit of the user's.
          const edits = transactions.filter((tr) => tr.docChanged && tr.getMeta('addToHistory') !== false);
          if (edits.length === 0 || transactions.some(fromSharedDocument)) return null;
          const tr = newState.tr;
          return normalizeColumns(oldState.doc, tr) ? tr : null;
        },
        props: {
          // While a side target is shown, the bar between blocks would point somewhere else.
          attributes: (state): Record<string, string> => (columnDropKey.getState(state) ? { class: 'side-drop' } : {}),
          decorations(state) {
            const target = columnDropKey.getState(state);
            const node = target && state.doc.nodeAt(target.pos);
            if (!target || !node) return null;
            return DecorationSet.create(state.doc, [Decoration.node(target.pos, target.pos + node.nodeSize, { class: `drop-${target.side}` })]);
          },
          handleDOMEvents: {
            dragover(view, event) {
              setTarget(view, view.dragging ? targetUnder(view, event) : null);
              return false;
            },
            dragleave(view, event) {
              const into = event.relatedTarget;
              if (!(into instanceof Node) || !view.dom.contains(into)) setTarget(view, null);
              return false;
            },
            dragend(view) {
              setTarget(view, null);
              return false;
            },
          },
          handleDrop(view, event, slice, moved) {
            const target = view.dragging ? targetUnder(view, event) : null;
            setTarget(view, null);
            if (!target) return false;
            const { from, to } = view.state.selection;
            const tr = dropBeside(view.state, slice, { from, to, move: moved }, target.pos, target.side);
            if (!tr) return false;
            event.preventDefault();
            view.dispatch(tr);
            view.focus();
            return true;
          },
        },
      }),
    ];
  },
});
