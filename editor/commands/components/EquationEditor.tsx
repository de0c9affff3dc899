import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import type { Editor } from '@tiptap/core';
import { katexNow, loadKatex, type Katex } from '../../views/katexLoader';
import { floatingPosition, useOutsidePress } from '../../../core/ui';
import { equationProblem } from '../../views/mathView';

/** The equation being edited: the math node's position and kind. */
export interface MathTarget {
  readonly pos: number;
  readonly inline: boolean;
}

/** The message of a rendering failure as the editor shows it. */
export function equationError(error: unknown): string {
  const message = error instanceof Error ? error.message : '';
  return message.replace(/^KaTeX parse error: /, '') || 'Invalid equation';
}

/** Renders the preview: the equation, "…" for an empty one (or while the renderer loads), or the error in its place. */
function renderPreview(target: HTMLElement, latex: string, displayMode: boolean, katex: Katex | null): void {
  target.classList.remove('is-error');
  if (latex.trim() === '' || !katex) {
    target.textContent = '…';
    return;
  }
  // Too large or too deep to draw: the message, as the block itself shows it, while the source is edited.
  const problem = equationProblem(latex);
  if (problem) {
    target.textContent = problem;
    target.classList.add('is-error');
    return;
  }
  try {
    katex.render(latex, target, { displayMode, throwOnError: true, strict: false, trust: false });
  } catch (error) {
    target.textContent = equationError(error);
    target.classList.add('is-error');
  }
}

/** Stores an equation's source, or removes the equation when the source is blank. */
function commitEquation(editor: Editor, pos: number, latex: string): void {
  const node = editor.state.doc.nodeAt(pos);
  if (!node || (node.type.name !== 'inlineMath' && node.type.name !== 'blockMath')) return;
  editor.view.dispatch(latex.trim() === '' ? editor.state.tr.delete(pos, pos + node.nodeSize) : editor.state.tr.setNodeAttribute(pos, 'latex', latex));
}

/** The equation editor ("Edit equation") under a math node: TeX source with a live preview. */
export function EquationEditor({ editor, target, onClose }: { readonly editor: Editor; readonly target: MathTarget; readonly onClose: () => void }) {
  const node = editor.state.doc.nodeAt(target.pos);
  const [latex, setLatex] = useState(String(node?.attrs.latex ?? ''));
  const panel = useRef<HTMLDivElement | null>(null);
  const preview = useRef<HTMLDivElement | null>(null);
  const field = useRef<HTMLTextAreaElement | null>(null);
  const [place, setPlace] = useState<{ left: number; top: number } | null>(null);
  const source = useRef(latex);
  const committed = useRef(false);

  const commit = useCallback(() => {
    if (committed.current) return;
    committed.current = true;
    commitEquation(editor, target.pos, source.current);
    onClose();
    editor.view.focus();
  }, [editor, target.pos, onClose]);

  useLayoutEffect(() => {
    const dom = editor.view.nodeDOM(target.pos);
    const el = panel.current;
    if (!(dom instanceof HTMLElement) || !el) return;
    setPlace(floatingPosition(dom.getBoundingClientRect(), { width: el.offsetWidth, height: el.offsetHeight }, 'below', 6));
  }, [editor, target.pos]);

  useEffect(() => {
    // After the editor's own deferred focus, which the command that opened this asked for.
    const frame = requestAnimationFrame(() => field.current?.focus());
    return () => cancelAnimationFrame(frame);
  }, []);

  const [katex, setKatex] = useState(katexNow);
  useEffect(() => {
    if (!katex) void loadKatex().then(setKatex);
  }, [katex]);

  useEffect(() => {
    if (preview.current) renderPreview(preview.current, latex, !target.inline, katex);
  }, [latex, target.inline, katex]);

  useOutsidePress(panel, commit);

  if (!node) return null;
  return (
    <div ref={panel} className="editor-menu equation-editor" role="dialog" aria-label="Edit equation" style={place ?? { visibility: 'hidden' }}>
      <textarea
        ref={field}
        className="editor-field"
        rows={target.inline ? 2 : 4}
        placeholder="E = mc^2"
        aria-label="Equation"
        value={latex}
        onChange={(event) => {
          source.current = event.target.value;
          setLatex(event.target.value);
        }}
        onKeyDown={(event) => {
          if (event.key === 'Enter' && !event.shiftKey) {
            event.preventDefault();
            commit();
          } else if (event.key === 'Escape') {
            event.preventDefault();
            commit();
          }
        }}
      />
      <div ref={preview} className="equation-preview" aria-live="polite" />
      <div className="equation-footer">
        <span className="editor-menu-note">Shift+Enter for a new line</span>
        <button type="button" className="editor-button" onClick={commit}>
          Done
        </button>
      </div>
    </div>
  );
}
