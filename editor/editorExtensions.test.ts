// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import * as Y from 'yjs';
import type { Block } from '../core/blocks';
import { mountEditor, storedDoc } from './testEditor';
import { editorContext } from './editorContext';
import { flashBlock, FLASH_MS } from './blockFlash';
import { renderMath } from './views/mathView';
import { loadKatex } from './views/katexLoader';
import type { EditorEvent } from './EditorEventChannel';

const text = (t: string): Block[] => [{ type: 'text', text: t }];

describe('editor instance', () => {
  let cleanup: (() => void) | null = null;
  afterEach(() => {
    cleanup?.();
    cleanup = null;
    vi.useRealTimers();
    vi.restoreAllMocks();
  });
  const mount = (...args: Parameters<typeof mountEditor>) => {
    const mounted = mountEditor(...args);
    cleanup = mounted.destroy;
    return mounted;
  };

  it.each([
    ['a table', { type: 'table', content: [{ type: 'tableRow', content: [{ type: 'tableCell', content: [{ type: 'paragraph' }] }] }] }],
    ['an image', { type: 'media', attrs: { src: 'https://x.org/a.png' } }],
    ['a list', { type: 'bulletList', content: [{ type: 'listItem', content: [{ type: 'paragraph', content: text('x') }] }] }],
  ])('appends an empty paragraph after %s at the end', (_name, block) => {
    const { editor } = mount(storedDoc([{ type: 'paragraph', content: text('a') }, block as Block]));
    const last = editor.state.doc.lastChild;
    expect(editor.state.doc.childCount).toBe(3);
    expect(last?.type.name).toBe('paragraph');
    expect(last?.content.size).toBe(0);
  });

  it('gives the empty block holding the caret its placeholder', () => {
    const { editor } = mount(
      storedDoc([
        { type: 'heading', attrs: { level: 2 } },
        { type: 'details', content: [{ type: 'detailsSummary' }, { type: 'detailsContent', content: [{ type: 'paragraph' }] }] },
        { type: 'codeBlock' },
        { type: 'paragraph' },
      ]),
    );
    const shown = () =>
      [...editor.view.dom.querySelectorAll('[data-placeholder]')].map((el) => el.getAttribute('data-placeholder'));
    const focusAt = (selector: string) => {
      const el = editor.view.dom.querySelector(selector)!;
      editor.commands.setTextSelection(editor.view.posAtDOM(el, 0));
    };
    focusAt('h2');
    expect(shown()).toContain('Heading 2');
    focusAt('summary');
    expect(shown()).toContain('Toggle');
    focusAt('pre');
    expect(shown().filter(Boolean)).toEqual([]);
    focusAt('p:last-of-type');
    expect(shown()).toContain("Type '/' for commands");
  });

  it('links an address as it is typed, never in a body as it loads', () => {
    const doc = storedDoc([{ type: 'paragraph', content: text('see example.com ') }, { type: 'paragraph', content: text('and') }]);
    const stored = Y.encodeStateVector(doc);
    const { editor } = mount(doc);
    const linked = () => {
      const found: string[] = [];
      editor.state.doc.descendants((node) => {
        if (node.marks.some((mark) => mark.type.name === 'link')) found.push(node.text ?? '');
      });
      return found;
    };
    expect(linked()).toEqual([]);
    expect(Y.encodeStateVector(doc)).toEqual(stored);
    editor.commands.setTextSelection(editor.state.doc.content.size - 1);
    editor.commands.insertContent(' example.org ');
    expect(linked()).toEqual(['example.org']);
  });

  it('copies as plain text with "@" before every mention and a newline for a hard break', () => {
    const { editor } = mount(
      storedDoc([
        {
          type: 'paragraph',
          content: [
            ...text('see'),
            { type: 'hardBreak' },
            { type: 'mention', attrs: { kind: 'page', id: 'abcdefabcdef', label: 'Home' } },
            ...text(' and '),
            { type: 'mention', attrs: { kind: 'person', id: 'me', label: 'You' } },
          ],
        },
      ]),
    );
    expect(editor.getText()).toBe('see\n@Home and @You');
  });

  it('undoes typing through the shared document’s undo manager', () => {
    const { editor, doc } = mount(storedDoc([{ type: 'paragraph', content: text('keep') }]));
    editor.commands.focus('end');
    editor.commands.insertContent(' typed');
    expect(doc.getXmlFragment('content').toString()).toContain('keep typed');
    editor.commands.undo();
    expect(editor.state.doc.textContent).toBe('keep');
    expect(doc.getXmlFragment('content').toString()).not.toContain('typed');
    editor.commands.redo();
    expect(editor.state.doc.textContent).toBe('keep typed');
  });

  it('flashes the first block with the id for 1.6 seconds', () => {
    vi.useFakeTimers();
    const { editor } = mount(
      storedDoc([
        { type: 'paragraph', content: text('a') },
        { type: 'paragraph', attrs: { id: 'TARGET0000' }, content: text('b') },
      ]),
    );
    const scroll = vi.fn();
    Element.prototype.scrollIntoView = scroll;
    expect(flashBlock(editor, 'TARGET0000')).toBe(true);
    expect(editor.view.dom.querySelector('.flash')?.textContent).toBe('b');
    expect(scroll).toHaveBeenCalledWith({ block: 'center' });
    vi.advanceTimersByTime(FLASH_MS);
    expect(editor.view.dom.querySelector('.flash')).toBeNull();
    expect(flashBlock(editor, 'MISSING000')).toBe(false);
  });

  describe('link clicks', () => {
    const linked = (href: string) =>
      storedDoc([{ type: 'paragraph', content: [{ type: 'text', text: 'go', marks: [{ type: 'link', attrs: { href } }] }] }]);
    const click = (editor: ReturnType<typeof mount>['editor'], init: MouseEventInit = {}) => {
      const event = new MouseEvent('click', { bubbles: true, cancelable: true, ...init });
      editor.view.dom.querySelector('a')!.dispatchEvent(event);
      return event;
    };

    it.each([
      ['while editing, a plain click opens nothing', true, {}, 0],
      ['while editing, Ctrl opens', true, { ctrlKey: true }, 1],
      ['read-only, a plain click opens', false, {}, 1],
    ])('%s', (_name, editable, init, opened) => {
      const open = vi.spyOn(window, 'open').mockReturnValue(null);
      const { editor } = mount(linked('https://x.org/'), { editable });
      expect(click(editor, init).defaultPrevented).toBe(true);
      expect(open).toHaveBeenCalledTimes(opened);
      if (opened) expect(open).toHaveBeenCalledWith('https://x.org/', '_blank', 'noopener,noreferrer');
    });

    it('a "#" link sets the route; other addresses do nothing', () => {
      const open = vi.spyOn(window, 'open').mockReturnValue(null);
      const route = mount(linked('#/page/abcdefabcdef'), { editable: false });
      click(route.editor);
      expect(window.location.hash).toBe('#/page/abcdefabcdef');
      route.destroy();
      const { editor } = mount(linked('tel:123'), { editable: false });
      click(editor);
      expect(open).not.toHaveBeenCalled();
    });
  });

  it('asks for the equation editor when an equation is clicked while editable', () => {
    const { editor } = mount(storedDoc([{ type: 'paragraph', content: [{ type: 'inlineMath', attrs: { latex: 'x^2' } }] }]));
    const events: EditorEvent[] = [];
    editorContext(editor).events.subscribe((event) => events.push(event));
    (editor.view.dom.querySelector('.inline-math') as HTMLElement).click();
    expect(events).toEqual([{ type: 'editMath', pos: 1, inline: true }]);
  });

  it('renders equations with errors in place and refuses commands that act', async () => {
    await loadKatex();
    const target = document.createElement('div');
    renderMath(target, '\\frac{1}{', true);
    expect(target.querySelector('.katex-error')).not.toBeNull();
    renderMath(target, '\\href{javascript:alert(1)}{x} + \\htmlClass{evil}{y}', false);
    expect(target.querySelector('a')).toBeNull();
    expect(target.querySelector('.evil')).toBeNull();
    renderMath(target, 'E = mc^2', true);
    expect(target.querySelector('.katex-display')).not.toBeNull();
  });
});
