import type { NodeViewRenderer } from '@tiptap/core';

/**
 * The toggle block in the editor: a disclosure button beside the summary and content. Opening and closing
 * writes `open`, so collaborators see the same state; a read-only reader only changes their own view.
 */
export const detailsView: NodeViewRenderer = ({ node, editor, getPos }) => {
  let current = node;
  let localOpen: boolean | null = null;
  const dom = document.createElement('div');
  dom.className = 'toggle';
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'toggle-button';
  button.contentEditable = 'false';
  const contentDOM = document.createElement('div');
  contentDOM.className = 'toggle-body';
  dom.append(button, contentDOM);

  const render = () => {
    const open = localOpen ?? current.attrs.open === true;
    dom.toggleAttribute('data-open', open);
    dom.dataset.level = String(current.attrs.level ?? 0);
    const color: unknown = current.attrs.blockColor;
    if (typeof color === 'string') dom.dataset.blockcolor = color;
    else delete dom.dataset.blockcolor;
    if (typeof current.attrs.id === 'string') dom.dataset.id = current.attrs.id;
    button.setAttribute('aria-expanded', String(open));
    button.setAttribute('aria-label', open ? 'Close toggle' : 'Open toggle');
  };
  render();

  const onMouseDown = (event: MouseEvent) => event.preventDefault();
  const onClick = () => {
    const pos = getPos();
    if (!editor.isEditable || pos === undefined) {
      localOpen = !(localOpen ?? current.attrs.open === true);
      render();
      return;
    }
    editor.view.dispatch(editor.state.tr.setNodeAttribute(pos, 'open', current.attrs.open !== true));
  };
  button.addEventListener('mousedown', onMouseDown);
  button.addEventListener('click', onClick);

  return {
    dom,
    contentDOM,
    update: (next) => {
      if (next.type !== current.type) return false;
      current = next;
      render();
      return true;
    },
    ignoreMutation: (mutation) => mutation.type !== 'selection' && !contentDOM.contains(mutation.target),
    stopEvent: (event) => button.contains(event.target as Node | null),
    destroy: () => {
      button.removeEventListener('mousedown', onMouseDown);
      button.removeEventListener('click', onClick);
    },
  };
};
