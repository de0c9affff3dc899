import type { NodeViewRenderer } from '@tiptap/core';
import type { Node as PmNode } from '@tiptap/pm/model';
import { codeLanguages, languageEntry, menuLanguage, resolveLanguage } from '../code/codeLanguages';
import { loadCodeHighlighter } from '../code/highlighterLoader';
import { whenNear } from './whenNear';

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
  // Until the grammars have loaded and the block comes near the screen (or the menu is reached), the menu
  // offers only the block's own language: a long page of code would otherwise build every list up front.
  let listed = false;
  let wanted = false;
  // The one language offered while not listed; the options are rebuilt only when it changes.
  let offered: string | null = null;
  const fillMenu = (stored: string | null): void => {
    if (listed) return;
    const languages = wanted ? codeLanguages() : null;
    listed = languages !== null;
    const own = menuLanguage(stored);
    if (!listed && offered === own) return;
    offered = own;
    const options = languages ?? [languageEntry(own)];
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
    const className = `hljs language-${resolveLanguage(stored) || 'plaintext'}`;
    if (code.className !== className) code.className = className;
    const wrapped = current.attrs.wrap === true;
    dom.classList.toggle('is-wrapped', wrapped);
    wrap.setAttribute('aria-pressed', String(wrapped));
    wrap.disabled = !editor.isEditable;
  };
  render();
  const list = (): void => {
    if (wanted) return;
    wanted = true;
    render();
  };
  const stopWaiting = whenNear(dom, list);
  menu.addEventListener('pointerdown', list);
  menu.addEventListener('focus', list);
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
    // The block's own classes are drawn from its attributes here; only its text is the editor's to read back.
    ignoreMutation: (mutation) =>
      (mutation.type === 'attributes' && (mutation.target === dom || mutation.target === code)) ||
      (mutation.type !== 'selection' && toolbar.contains(mutation.target)),
    destroy: () => {
      live = false;
      stopWaiting();
      clearTimeout(copiedTimer);
    },
  };
};
