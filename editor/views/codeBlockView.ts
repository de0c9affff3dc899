import type { NodeViewRenderer } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import { codeLanguages, languageEntry, menuLanguage, resolveLanguage } from '../code/codeLanguages';
import { loadCodeHighlighter } from '../code/highlighterLoader';

const COPIED_MS = 1200;

/**
 * The view of a code block: a toolbar with the language menu, the wrap toggle and a copy button over the code, which
 * stays ordinary editable text highlighted by the editor's decorations.
 */
export const codeBlockView: NodeViewRenderer = ({ node, editor, getPos }) => {
  let current = node;
  const dom = document.createElement('div');
  dom.className = 'code-block';
  const toolbar = document.createElement('div');
  toolbar.className = 'code-toolbar';
  toolbar.contentEditable = 'false';

  const menu = document.createElement('select');
  menu.className = 'code-language';
  menu.setAttribute('aria-label', 'Code language');
  // Until the grammars have loaded, the menu offers only the block's own language.
  let listed = false;
  const fillMenu = (stored: string | null): void => {
    if (listed) return;
    const languages = codeLanguages();
    listed = languages !== null;
    const options = languages ?? [languageEntry(menuLanguage(stored))];
    menu.replaceChildren(...options.map((language) => new Option(language.name, language.id)));
  };
  const setAttribute = (name: string, value: unknown): void => {
    const pos = getPos();
    if (pos === undefined) return;
    editor.view.dispatch(editor.state.tr.setNodeAttribute(pos, name, value));
  };
  menu.addEventListener('change', () => setAttribute('language', menu.value));

  const wrap = document.createElement('button');
  wrap.type = 'button';
  wrap.className = 'code-wrap';
  wrap.textContent = 'Wrap';
  wrap.title = 'Wrap long lines';
  wrap.addEventListener('click', () => setAttribute('wrap', current.attrs.wrap !== true));

  const copy = document.createElement('button');
  copy.type = 'button';
  copy.className = 'code-copy';
  copy.textContent = 'Copy';
  let copiedTimer: ReturnType<typeof setTimeout> | undefined;
  copy.addEventListener('click', () => {
    navigator.clipboard?.writeText(current.textContent).then(
      () => {
        copy.textContent = 'Copied';
        clearTimeout(copiedTimer);
        copiedTimer = setTimeout(() => {
          copy.textContent = 'Copy';
        }, COPIED_MS);
      },
      // A refused clipboard leaves the button as it was.
      () => {},
    );
  });
  const actions = document.createElement('span');
  actions.className = 'code-actions';
  actions.append(wrap, copy);
  toolbar.append(menu, actions);

  const pre = document.createElement('pre');
  const code = document.createElement('code');
  pre.append(code);
  dom.append(toolbar, pre);

  const render = (): void => {
    const stored = typeof current.attrs.language === 'string' ? current.attrs.language : null;
    fillMenu(stored);
    menu.value = menuLanguage(stored);
    menu.disabled = !editor.isEditable;
    code.className = `hljs language-${resolveLanguage(stored) || 'plaintext'}`;
    const wrapped = current.attrs.wrap === true;
    dom.classList.toggle('is-wrapped', wrapped);
    wrap.setAttribute('aria-pressed', String(wrapped));
    wrap.disabled = !editor.isEditable;
  };
  render();
  let live = true;
  if (!listed) {
    void loadCodeHighlighter().then(() => {
      if (live) render();
    });
  }

  return {
    dom,
    contentDOM: code,
    update: (next: PmNode) => {
      if (next.type !== current.type) return false;
      current = next;
      render();
      return true;
    },
    stopEvent: (event) => event.target instanceof Node && toolbar.contains(event.target),
    ignoreMutation: (mutation) => mutation.type !== 'selection' && toolbar.contains(mutation.target),
    destroy: () => {
      live = false;
      clearTimeout(copiedTimer);
    },
  };
};
