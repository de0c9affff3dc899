// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import type { NodeViewRendererProps } from '@tiptap/core';
import { blockSchema } from '../schema/blockSchema';
import { mountEditor, storedDoc } from '../testEditor';
import { guardedView } from './guardedView';
import { equationDepth, renderMath } from './mathView';
import { loadKatex } from './katexLoader';

const BRICKS: [string, string][] = [
  ['5,000 nested braces', `${'{'.repeat(5000)}x${'}'.repeat(5000)}`],
  ['\\frac 2,000 deep', `${'\\frac{1}{'.repeat(2000)}x${'}'.repeat(2000)}`],
  ['\\left 1,000 deep', `${'\\left('.repeat(1000)}x${'\\right)'.repeat(1000)}`],
  ['200 KB', 'x+'.repeat(100_000)],
];

describe('equations too large or too deep to draw', () => {
  it.each(BRICKS)('%s shows its source with the reason, and nothing is thrown', (_name, latex) => {
    const target = document.createElement('div');
    renderMath(target, latex, true);
    expect(target.classList.contains('math-error')).toBe(true);
    expect(target.querySelector('.math-source')?.textContent).toBe(latex);
    expect(target.querySelector('.math-message')?.textContent).toMatch(/^This equation is (too long|nested too deeply) to show/);
  });

  it.each([
    ['\\frac{a}{b}', 1],
    ['x^{y_{z}}', 2],
    ['\\left( \\begin{matrix} a \\end{matrix} \\right)', 3],
    ['\\{ \\} \\{ \\}', 0],
    ['}}}{', 1],
  ])('measures the nesting of %j as %i', (latex, depth) => {
    expect(equationDepth(latex)).toBe(depth);
  });

  it('draws an ordinary equation once the renderer has loaded, showing its source until then', async () => {
    const target = document.createElement('div');
    renderMath(target, '\\frac{a}{c}', true);
    renderMath(target, '\\frac{a}{b}', true);
    expect(target.textContent).toBe('\\frac{a}{b}');
    await loadKatex();
    await Promise.resolve();
    expect(target.classList.contains('math-error')).toBe(false);
    expect(target.querySelector('.katex')).not.toBeNull();
    expect(target.querySelector('annotation')?.textContent).toBe('\\frac{a}{b}');
  });
});

describe('a page holding equations that cannot be drawn', () => {
  let destroy: (() => void) | null = null;
  afterEach(() => {
    destroy?.();
    destroy = null;
  });

  it('opens with each shown in place, its source unchanged, and stays editable', () => {
    const doc = storedDoc([
      ...BRICKS.map(([, latex]) => ({ type: 'blockMath', attrs: { latex } })),
      { type: 'paragraph', content: [{ type: 'text', text: 'after' }] },
    ]);
    const mounted = mountEditor(doc);
    destroy = mounted.destroy;
    const { editor } = mounted;
    expect(editor.view.dom.querySelectorAll('.block-math.math-error')).toHaveLength(BRICKS.length);
    const stored: string[] = [];
    editor.state.doc.forEach((node) => {
      if (node.type.name === 'blockMath') stored.push(String(node.attrs.latex));
    });
    expect(stored).toEqual(BRICKS.map(([, latex]) => latex));
    editor.commands.insertContentAt(editor.state.doc.content.size - 1, ' typed');
    expect(editor.getText()).toContain('after typed');
  });
});

describe('guardedView', () => {
  const schema = blockSchema();
  const failing = () => {
    throw new Error('boom');
  };
  const props = (node: NodeViewRendererProps['node']) => ({ node }) as unknown as NodeViewRendererProps;

  it('draws the failure of an atom block in its place', () => {
    const view = guardedView(failing)(props(schema.nodes.toc!.create()));
    expect(view.dom.textContent).toBe('This block can’t be shown: boom');
    expect(view.contentDOM).toBeUndefined();
  });

  it('keeps the content of a block with content editable under the message', () => {
    const callout = schema.nodes.callout!.create(null, schema.nodes.paragraph!.create());
    const view = guardedView(failing)(props(callout));
    expect(view.contentDOM?.parentElement).toBe(view.dom);
  });

  it('has a view that fails to update rebuilt', () => {
    const node = schema.nodes.toc!.create();
    const view = guardedView(() => ({ dom: document.createElement('div'), update: failing }))(props(node));
    expect(view.update?.(node, [], {} as never)).toBe(false);
  });
});
