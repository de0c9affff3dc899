import type { NodeViewRenderer } from '@tiptap/core';
import katex from 'katex';
import { editorContext } from '../editorContext';

/** Renders TeX into an element: errors are drawn in place, never thrown, and commands that could act (links, HTML, classes) are refused. */
export function renderMath(target: HTMLElement, latex: string, displayMode: boolean): void {
  if (latex.trim() === '') {
    target.textContent = '…';
    target.classList.add('math-empty');
    return;
  }
  target.classList.remove('math-empty');
  katex.render(latex, target, { displayMode, throwOnError: false, strict: false, trust: false });
}

/** The view of an equation node; a click in an editable editor asks for the equation editor. */
export function mathView(inline: boolean): NodeViewRenderer {
  return ({ node, editor, getPos }) => {
    let current = node;
    const dom: HTMLElement = document.createElement(inline ? 'span' : 'div');
    dom.className = inline ? 'inline-math' : 'block-math';
    dom.contentEditable = 'false';
    const render = () => renderMath(dom, String(current.attrs.latex ?? ''), !inline);
    render();
    const onClick = (event: MouseEvent) => {
      const pos = getPos();
      if (!editor.isEditable || pos === undefined) return;
      event.preventDefault();
      editorContext(editor).events.publish({ type: 'editMath', pos, inline });
    };
    dom.addEventListener('click', onClick);
    return {
      dom,
      update: (next) => {
        if (next.type !== current.type) return false;
        if (next.attrs.latex !== current.attrs.latex) {
          current = next;
          render();
        }
        current = next;
        return true;
      },
      ignoreMutation: () => true,
      destroy: () => dom.removeEventListener('click', onClick),
    };
  };
}
