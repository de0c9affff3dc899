import type { NodeViewRenderer } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import { TextSelection } from '@tiptap/pm/state';
import { sameEntries, tocEntries, type TocEntry } from './tocEntries';

/** The table of contents: a button per heading and leveled toggle, kept in step with every change. */
export const tocView: NodeViewRenderer = ({ node, editor }) => {
  let current = node;
  const dom = document.createElement('div');
  dom.className = 'toc-block';
  dom.dataset.type = 'toc';
  dom.contentEditable = 'false';
  let shown: readonly TocEntry[] | null = null;

  const jump = (entry: TocEntry): void => {
    const target = editor.view.nodeDOM(entry.pos);
    if (target instanceof HTMLElement) target.scrollIntoView({ behavior: 'smooth', block: 'start' });
    const { doc } = editor.state;
    // Into the heading's text, or the toggle's summary line just inside it.
    const inside = Math.min(entry.pos + (doc.nodeAt(entry.pos)?.type.name === 'details' ? 2 : 1), doc.content.size);
    editor.view.dispatch(editor.state.tr.setSelection(TextSelection.near(doc.resolve(inside))));
    editor.view.focus();
  };

  const render = (): void => {
    const entries = tocEntries(editor.state.doc);
    const same = shown !== null && sameEntries(shown, entries);
    // Positions move with every edit above a heading; the buttons read them at click time.
    shown = entries;
    if (same) return;
    if (entries.length === 0) {
      const empty = document.createElement('p');
      empty.className = 'toc-empty';
      empty.textContent = 'Add headings to create a table of contents.';
      dom.replaceChildren(empty);
      return;
    }
    dom.replaceChildren(
      ...entries.map((entry, index) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.className = `toc-entry toc-l${entry.level}`;
        button.textContent = entry.text || 'Untitled';
        button.addEventListener('click', () => {
          const latest = shown?.[index];
          if (latest) jump(latest);
        });
        return button;
      }),
    );
  };
  render();
  // The list follows the whole page, not only this block, so it redraws after every change.
  editor.on('update', render);

  return {
    dom,
    update: (next: PmNode) => {
      if (next.type !== current.type) return false;
      current = next;
      return true;
    },
    stopEvent: (event) => event.target instanceof Element && event.target.closest('button') !== null,
    ignoreMutation: () => true,
    destroy: () => editor.off('update', render),
  };
};
