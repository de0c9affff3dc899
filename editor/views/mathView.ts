import type { NodeViewRenderer } from '@tiptap/core';
import { katexNow, loadKatex } from './katexLoader';
import { editorContext } from '../editorContext';

/** The longest equation drawn; past it the math renderer takes seconds and freezes the page. */
export const MAX_EQUATION_LENGTH = 4000;

/** The deepest nesting drawn; the math renderer recurses per level and runs out of stack near 2,000. */
export const MAX_EQUATION_DEPTH = 100;

const COMMAND = /^\\([a-zA-Z]+|.)/;

/** How deeply groups, \left…\right pairs and environments nest in TeX source, scanned without recursion. */
export function equationDepth(latex: string): number {
  let depth = 0;
  let deepest = 0;
  for (let i = 0; i < latex.length; i += 1) {
    const char = latex[i];
    let change = 0;
    if (char === '{') change = 1;
    else if (char === '}') change = -1;
    else if (char === '\\') {
      const name = COMMAND.exec(latex.slice(i, i + 12))?.[1] ?? '';
      if (name === 'left' || name === 'begin') change = 1;
      else if (name === 'right' || name === 'end') change = -1;
      i += name.length;
    }
    depth = Math.max(0, depth + change);
    deepest = Math.max(deepest, depth);
  }
  return deepest;
}

/** Why an equation is shown as its source rather than drawn, or null when it can be drawn. */
export function equationProblem(latex: string): string | null {
  if (equationDepth(latex) > MAX_EQUATION_DEPTH) return 'This equation is nested too deeply to show';
  if (latex.length > MAX_EQUATION_LENGTH) return `This equation is too long to show (over ${MAX_EQUATION_LENGTH.toLocaleString('en')} characters)`;
  return null;
}

/** Shows an equation's source with the reason it is not drawn. */
function showSource(target: HTMLElement, latex: string, problem: string): void {
  const source = document.createElement('code');
  source.className = 'math-source';
  source.textContent = latex;
  const message = document.createElement('span');
  message.className = 'math-message';
  message.textContent = problem;
  target.replaceChildren(source, message);
  target.classList.add('math-error');
}

// The source each element was last asked to show, so a render that waits for the renderer draws only what is still wanted.
const wanted = new WeakMap<HTMLElement, string>();

/**
 * Renders TeX into an element: errors are drawn in place, never thrown, and commands that could act
 * (links, HTML, classes) are refused. Equations too large or too deep to draw, and any failure of the
 * renderer itself, show the source with the reason instead.
 */
export function renderMath(target: HTMLElement, latex: string, displayMode: boolean): void {
  target.classList.remove('math-error');
  if (latex.trim() === '') {
    target.textContent = '…';
    target.classList.add('math-empty');
    return;
  }
  target.classList.remove('math-empty');
  const problem = equationProblem(latex);
  if (problem) return showSource(target, latex, problem);
  const katex = katexNow();
  wanted.set(target, latex);
  if (!katex) {
    // Until the renderer has loaded the source stands in, then the equation is drawn in its place.
    target.textContent = latex;
    void loadKatex().then(() => {
      if (wanted.get(target) === latex) renderMath(target, latex, displayMode);
    });
    return;
  }
  try {
    katex.render(latex, target, { displayMode, throwOnError: false, strict: false, trust: false });
  } catch (error) {
    showSource(target, latex, `This equation can’t be shown: ${error instanceof Error ? error.message : 'rendering failed'}`);
  }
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
