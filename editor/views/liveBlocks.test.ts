// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { NodeSelection, TextSelection } from '@tiptap/pm/state';
import { mountEditor, storedDoc } from '../testEditor';
import { LIVE_BLOCK_CLASS } from './liveBlocks';

const para = (text: string) => ({ type: 'paragraph', content: [{ type: 'text', text }] });

describe('the blocks kept rendered around the selection', () => {
  let cleanup: (() => void) | null = null;
  afterEach(() => {
    cleanup?.();
    cleanup = null;
  });

  function mount() {
    const mounted = mountEditor(
      storedDoc([para('one'), { type: 'bulletList', content: [{ type: 'listItem', content: [para('item')] }] }, para('three'), { type: 'horizontalRule' }]),
    );
    cleanup = mounted.destroy;
    const { editor } = mounted;
    const live = () =>
      Array.from(editor.view.dom.children)
        .map((child, index) => (child.classList.contains(LIVE_BLOCK_CLASS) ? index : -1))
        .filter((index) => index >= 0);
    // The start of the n-th top-level block's content.
    const inside = (n: number) => {
      let pos = 0;
      for (let i = 0; i < n; i += 1) pos += editor.state.doc.child(i).nodeSize;
      return pos + 1;
    };
    return { editor, live, inside };
  }

  it('marks the top-level block of the caret, of both ends of a range and of a selected block', () => {
    const { editor, live, inside } = mount();
    const { view } = editor;
    view.dispatch(view.state.tr.setSelection(TextSelection.create(view.state.doc, inside(1) + 2)));
    expect(live()).toEqual([1]);
    view.dispatch(view.state.tr.setSelection(TextSelection.create(view.state.doc, inside(2) + 2, inside(0) + 1)));
    expect(live()).toEqual([0, 2]);
    view.dispatch(view.state.tr.setSelection(NodeSelection.create(view.state.doc, inside(3) - 1)));
    expect(live()).toEqual([3]);
  });

  it('keeps the mark on the block typed in and moves it with the block when content is added above', () => {
    const { editor, live, inside } = mount();
    editor.commands.setTextSelection(inside(2) + 5);
    editor.commands.insertContent('!');
    expect(live()).toEqual([2]);
    editor.view.dispatch(editor.state.tr.insert(0, editor.schema.nodes.paragraph!.create()));
    expect(editor.state.doc.child(3).textContent).toBe('three!');
    expect(live()).toEqual([3]);
  });

  it('moves the mark to the block Enter makes, in the same change', () => {
    const { editor, live, inside } = mount();
    editor.commands.setTextSelection(inside(2) + 5);
    editor.commands.splitBlock();
    expect(editor.state.doc.child(3).textContent).toBe('');
    expect(live()).toEqual([3]);
  });
});
