import type { Node as PmNode } from '@tiptap/pm/model';
import { codeLanguages, languageEntry, menuLanguage } from '../code/codeLanguages';

const COPIED_MS = 1200;

/** A code block's toolbar: the language menu, the wrap toggle and the copy button. */
export interface CodeToolbar {
  readonly element: HTMLElement;
  /** Shows the block's language and wrapping; with `editable` false the controls are disabled. */
  readonly render: (node: PmNode, editable: boolean) => void;
  readonly destroy: () => void;
}

/** Builds the toolbar of one code block; `setAttribute` writes one of the block's attributes. */
export function codeToolbar(currentNode: () => PmNode, setAttribute: (name: string, value: unknown) => void): CodeToolbar {
  const element = document.createElement('div');
  element.className = 'code-toolbar';
  element.contentEditable = 'false';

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
  menu.addEventListener('change', () => setAttribute('language', menu.value));

  const wrap = document.createElement('button');
  wrap.type = 'button';
  wrap.className = 'code-wrap';
  wrap.textContent = 'Wrap';
  wrap.title = 'Wrap long lines';
  wrap.addEventListener('click', () => setAttribute('wrap', currentNode().attrs.wrap !== true));

  const copy = document.createElement('button');
  copy.type = 'button';
  copy.className = 'code-copy';
  copy.textContent = 'Copy';
  let copiedTimer: ReturnType<typeof setTimeout> | undefined;
  copy.addEventListener('click', () => {
    navigator.clipboard?.writeText(currentNode().textContent).then(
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
  element.append(menu, actions);

  return {
    element,
    render: (node, editable) => {
      const stored = typeof node.attrs.language === 'string' ? node.attrs.language : null;
      fillMenu(stored);
      menu.value = menuLanguage(stored);
      menu.disabled = !editable;
      wrap.setAttribute('aria-pressed', String(node.attrs.wrap === true));
      wrap.disabled = !editable;
    },
    destroy: () => clearTimeout(copiedTimer),
  };
}
