import { useEffect, useState, type DragEvent, type MouseEvent } from 'react';
import type { Editor } from '@tiptap/core';
import { NodeSelection, TextSelection, type Transaction } from '@tiptap/pm/state';
import { GripVertical, Plus } from 'lucide-react';
import { BlockRangeSelection } from '../BlockRangeSelection';
import { endBlockDrag, startBlockDrag } from '../../drop/blockDrag';
import { dropTargetAt } from '../../drop/sideDrop';

/** The block under the pointer: its position and its box on screen. */
export interface HoveredBlock {
  readonly pos: number;
  readonly box: DOMRect;
}

/** The box of the block at a position, when it is drawn. */
function boxOf(editor: Editor, pos: number): DOMRect | null {
  const dom = editor.view.nodeDOM(pos);
  return dom instanceof HTMLElement ? dom.getBoundingClientRect() : null;
}

/**
 * The block under the pointer that the handle serves: one directly on the page, or
 * directly in a column (a column's blocks are blocks of their own, so they can be
 * dragged out again); to the left of the text, the page's block at that height.
 */
function blockAt(editor: Editor, x: number, y: number): HoveredBlock | null {
  const { view } = editor;
  const found = view.posAtCoords({ left: x, top: y });
  if (found) {
    const pos = dropTargetAt(view.state.doc.resolve(found.inside >= 0 ? found.inside + 1 : found.pos));
    const box = pos === null ? null : boxOf(editor, pos);
    if (pos !== null && box && y >= box.top - 2 && y <= box.bottom + 2 && x >= box.left - 60) return { pos, box };
  }
  let pos = 0;
  for (let index = 0; index < view.state.doc.childCount; index += 1) {
    const box = boxOf(editor, pos);
    if (box && y >= box.top - 2 && y <= box.bottom + 2) return { pos, box };
    pos += view.state.doc.child(index).nodeSize;
  }
  return null;
}

/** Whether the handle would stand where it stands for `current` (so the same value can be kept). */
function sameBox(current: HoveredBlock, pos: number, box: DOMRect): boolean {
  return pos === current.pos && box.top === current.box.top && box.left === current.box.left && box.height === current.box.height;
}

/** Props of the block handle. */
export interface BlockHandleProps {
  readonly editor: Editor;
  /** Opens the block menu for the block at a position. */
  readonly onMenu: (pos: number) => void;
}

/** The "+" and grip buttons beside the block under the pointer. */
export function BlockHandle({ editor, onMenu }: BlockHandleProps) {
  const [hovered, setHovered] = useState<HoveredBlock | null>(null);

  useEffect(() => {
    const area = editor.view.dom.parentElement;
    if (!area) return;
    // Where the pointer was last looked at. The browser repeats a move under a still pointer after each
    // change of layout (each keystroke, say); the handle follows its block then (below), so such a
    // move is passed over instead of finding the block under the pointer again.
    let pointer: { x: number; y: number } | null = null;
    const onMove = (event: globalThis.MouseEvent) => {
      if (event.target instanceof Element && event.target.closest('.block-handle')) return;
      if (pointer && pointer.x === event.clientX && pointer.y === event.clientY) return;
      pointer = { x: event.clientX, y: event.clientY };
      const next = blockAt(editor, event.clientX, event.clientY);
      setHovered((current) => (current && next && sameBox(current, next.pos, next.box) ? current : next));
    };
    const onLeave = (event: globalThis.MouseEvent) => {
      pointer = null;
      if (!(event.relatedTarget instanceof Element) || !event.relatedTarget.closest('.block-handle')) setHovered(null);
    };
    const onScroll = () => {
      pointer = null;
      setHovered(null);
    };
    // The handle follows its block when the page changes or moves under it (the sidebar closing,
    // the window resized), rather than standing over whatever is there now.
    const follow = (map: (pos: number) => number = (pos) => pos) =>
      setHovered((current) => {
        if (!current) return current;
        const pos = map(current.pos);
        const box = pos < editor.state.doc.content.size ? boxOf(editor, pos) : null;
        if (!box) return null;
        return sameBox(current, pos, box) ? current : { pos, box };
      });
    const onChange = ({ transaction }: { transaction: Transaction }) => {
      if (transaction.docChanged) follow((pos) => transaction.mapping.map(pos));
    };
    const layout = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(() => follow());
    for (let element: Element | null = area; element && layout; element = element.parentElement) layout.observe(element);
    area.addEventListener('mousemove', onMove);
    area.addEventListener('mouseleave', onLeave);
    window.addEventListener('scroll', onScroll, true);
    editor.on('transaction', onChange);
    return () => {
      area.removeEventListener('mousemove', onMove);
      area.removeEventListener('mouseleave', onLeave);
      window.removeEventListener('scroll', onScroll, true);
      editor.off('transaction', onChange);
      layout?.disconnect();
    };
  }, [editor]);

  const { doc } = editor.state;
  if (!hovered || !editor.isEditable || hovered.pos >= doc.content.size || !doc.nodeAt(hovered.pos)) return null;
  const { pos, box } = hovered;

  const add = (event: MouseEvent) => {
    const node = editor.state.doc.nodeAt(pos);
    if (!node) return;
    const tr = editor.state.tr;
    let cursor: number;
    if (node.type.name === 'paragraph' && node.content.size === 0 && !event.altKey) cursor = pos + 1;
    else {
      const at = event.altKey ? pos : pos + node.nodeSize;
      tr.insert(at, editor.schema.nodes.paragraph!.create());
      cursor = at + 1;
    }
    tr.setSelection(TextSelection.create(tr.doc, cursor)).insertText('/');
    editor.view.dispatch(tr.scrollIntoView());
    editor.view.focus();
  };

  const select = () => {
    const { selection } = editor.state;
    if (!(selection instanceof BlockRangeSelection && selection.covers(pos))) {
      editor.view.dispatch(editor.state.tr.setSelection(NodeSelection.create(editor.state.doc, pos)));
    }
  };

  const onDragStart = (event: DragEvent) => {
    select();
    const dom = editor.view.nodeDOM(pos);
    startBlockDrag(editor.view, dom instanceof HTMLElement ? dom : null, event.dataTransfer);
  };

  return (
    <div className="block-handle" style={{ left: box.left - 52, top: box.top + 2 }}>
      <button
        type="button"
        className="block-handle-button"
        aria-label="Add block below (Alt-click to add above)"
        title="Click to add below · Alt-click to add above"
        onMouseDown={(event) => event.preventDefault()}
        onClick={add}
      >
        <Plus size={16} aria-hidden="true" />
      </button>
      <button
        type="button"
        className="block-handle-button block-grip"
        aria-label="Drag to move · Click to open menu"
        title="Drag to move · Click to open menu"
        draggable
        onMouseDown={(event) => event.stopPropagation()}
        onDragStart={onDragStart}
        onDragEnd={() => endBlockDrag(editor.view)}
        onClick={() => {
          select();
          onMenu(pos);
        }}
      >
        <GripVertical size={16} aria-hidden="true" />
      </button>
    </div>
  );
}
