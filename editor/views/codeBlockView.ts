import type { NodeViewRenderer } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import { codeLanguages, resolveLanguage } from '../code/codeLanguages';
import { loadCodeHighlighter } from '../code/highlighterLoader';
import { codeToolbar, type CodeToolbar } from './codeToolbar';
import { whenNear } from './whenNear';

/**
 * The view of a code block: a toolbar with the language menu, the wrap toggle and a copy button over the code, which
 * stays ordinary editable text highlighted by the editor's decorations. The toolbar is built when the block first
 * comes near the screen: a long pasted page of code would otherwise build thousands of menus up front.
 */
export const codeBlockView: NodeViewRenderer = ({ node, editor, getPos }) => {
  let current = node;
  const dom = document.createElement('div');
  dom.className = 'code-block';
  const pre = document.createElement('pre');
  const code = document.createElement('code');
  pre.append(code);
  dom.append(pre);

  let toolbar: CodeToolbar | null = null;
  const setAttribute = (name: string, value: unknown): void => {
    const pos = getPos();
    if (pos === undefined) return;
    editor.view.dispatch(editor.state.tr.setNodeAttribute(pos, name, value));
  };

  const render = (): void => {
    const stored = typeof current.attrs.language === 'string' ? current.attrs.language : null;
    const className = `hljs language-${resolveLanguage(stored) || 'plaintext'}`;
    if (code.className !== className) code.className = className;
    dom.classList.toggle('is-wrapped', current.attrs.wrap === true);
    toolbar?.render(current, editor.isEditable);
  };
  render();
  let live = true;
  const stopWaiting = whenNear(dom, () => {
    toolbar = codeToolbar(() => current, setAttribute);
    dom.prepend(toolbar.element);
    toolbar.render(current, editor.isEditable);
    // Until the grammars have loaded, the menu lists only the block's own language.
    if (codeLanguages() === null) {
      void loadCodeHighlighter().then(() => {
        if (live) render();
      });
    }
  });

  const inToolbar = (target: Node): boolean => toolbar?.element.contains(target) ?? false;
  return {
    dom,
    contentDOM: code,
    update: (next: PmNode) => {
      if (next.type !== current.type) return false;
      current = next;
      render();
      return true;
    },
    stopEvent: (event) => event.target instanceof Node && inToolbar(event.target),
    // The block's own classes and its toolbar are drawn here; only its text is the editor's to read back.
    ignoreMutation: (mutation) =>
      (mutation.type === 'attributes' && (mutation.target === dom || mutation.target === code)) ||
      (mutation.type === 'childList' && mutation.target === dom) ||
      (mutation.type !== 'selection' && inToolbar(mutation.target)),
    destroy: () => {
      live = false;
      stopWaiting();
      toolbar?.destroy();
    },
  };
};
