// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { mountEditor, storedDoc } from '../testEditor';
import { codeHighlighterNow, loadCodeHighlighter } from './highlighterLoader';

describe('code highlighting loaded on demand', () => {
  let cleanup: (() => void) | null = null;
  afterEach(() => {
    cleanup?.();
    cleanup = null;
  });

  it('shows code plain with its own language in the menu, then highlights it and lists every language once loaded', async () => {
    expect(codeHighlighterNow()).toBeNull();
    const mounted = mountEditor(
      storedDoc([
        { type: 'codeBlock', attrs: { language: 'py' }, content: [{ type: 'text', text: 'def f(): return 1' }] },
        { type: 'paragraph' },
      ]),
    );
    cleanup = mounted.destroy;
    const dom = mounted.editor.view.dom;
    const menu = dom.querySelector<HTMLSelectElement>('select.code-language')!;
    expect(dom.querySelectorAll('[class^="hljs-"]')).toHaveLength(0);
    expect([...menu.options].map((option) => option.text)).toEqual(['Python']);
    expect(menu.value).toBe('python');

    let updates = 0;
    mounted.doc.on('update', () => updates++);
    await loadCodeHighlighter();
    await Promise.resolve();
    expect(dom.querySelector('.hljs-keyword')?.textContent).toBe('def');
    expect(menu.options.length).toBeGreaterThan(30);
    expect(menu.value).toBe('python');
    // Loading changed nothing in the document, so it is not an edit.
    expect(updates).toBe(0);
  });

  it('highlights a page opened after the load at once', async () => {
    await loadCodeHighlighter();
    const mounted = mountEditor(
      storedDoc([{ type: 'codeBlock', attrs: { language: 'js' }, content: [{ type: 'text', text: 'const a = 1' }] }]),
    );
    cleanup = mounted.destroy;
    expect(mounted.editor.view.dom.querySelector('.hljs-keyword')?.textContent).toBe('const');
  });
});
