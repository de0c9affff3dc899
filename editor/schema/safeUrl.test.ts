// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { DOMParser, DOMSerializer } from '@tiptap/pm/model';
import { safeMediaSrc, safeUrl } from './safeUrl';
import { blockSchema } from './blockSchema';
import { mountEditor, storedDoc } from '../testEditor';

describe('safeUrl', () => {
  it.each([
    ['https://x.org/a?b#c', 'https://x.org/a?b#c'],
    ['HTTP://X.ORG', 'HTTP://X.ORG'],
    ['  mailto:a@b.c ', 'mailto:a@b.c'],
    ['tel:+4412345', 'tel:+4412345'],
    ['local:abcdefgh12345678', 'local:abcdefgh12345678'],
    ['#/page/abcdefabcdef?block=x', '#/page/abcdefabcdef?block=x'],
    ['notes/page.html', 'notes/page.html'],
    ['//x.org/a', '//x.org/a'],
  ])('keeps %j', (input, kept) => {
    expect(safeUrl(input)).toBe(kept);
  });

  it.each([
    'javascript:alert(1)',
    'JaVaScRiPt:alert(1)',
    ' javascript:alert(1)',
    'java\tscript:alert(1)',
    'java\nscript:alert(1)',
    '\u0000javascript:alert(1)',
    'javascript\u200b:alert(1)',
    'vbscript:msgbox(1)',
    'data:text/html,<script>alert(1)</script>',
    'data:image/png;base64,AAAA',
    'file:///etc/passwd',
    'ftp://x.org',
    '',
    '   ',
  ])('drops %j', (input) => {
    expect(safeUrl(input)).toBeNull();
  });

  it('lets inline pictures through only as images', () => {
    expect(safeMediaSrc('data:image/png;base64,AAAA', 'image')).toBe('data:image/png;base64,AAAA');
    expect(safeMediaSrc('data:image/png;base64,AAAA', 'file')).toBeNull();
    expect(safeMediaSrc('data:text/html,x', 'image')).toBeNull();
  });
});

const EVIL = 'javascript:alert(1)';

function liveAddresses(root: ParentNode): string[] {
  return [...root.querySelectorAll('[href], [src]')].map((el) => el.getAttribute('href') ?? el.getAttribute('src') ?? '');
}

describe('a javascript: address never becomes live', () => {
  let cleanup: (() => void) | null = null;
  afterEach(() => {
    cleanup?.();
    cleanup = null;
  });

  it('when read from HTML, in every link-like attribute', () => {
    const element = document.createElement('div');
    element.innerHTML = [
      `<p><a href="${EVIL}">a</a><a href="java&#x09;script:alert(1)">b</a></p>`,
      `<figure data-type="media" data-kind="file" data-src="${EVIL}" data-name="f"></figure>`,
      `<figure data-type="media" data-kind="image" data-src="data:text/html,x"></figure>`,
      `<div data-type="bookmark" data-url="${EVIL}" data-image="${EVIL}" data-icon="${EVIL}"></div>`,
      `<div data-type="embed" data-url="vbscript:x"></div>`,
      `<div data-type="buttonBlock" data-url="${EVIL}"></div>`,
      `<video src="${EVIL}"></video><img src="${EVIL}">`,
    ].join('');
    const doc = DOMParser.fromSchema(blockSchema()).parse(element);
    const json = JSON.stringify(doc.toJSON());
    expect(json).not.toMatch(/script:|data:text/);
    const out = document.createElement('div');
    out.append(DOMSerializer.fromSchema(blockSchema()).serializeFragment(doc.content));
    expect(liveAddresses(out)).toEqual([]);
  });

  it('when stored in the shared document by someone else, in the editor and in what it copies', () => {
    const ydoc = storedDoc([
      { type: 'paragraph', content: [{ type: 'text', text: 'x', marks: [{ type: 'link', attrs: { href: EVIL } }] }] },
      { type: 'media', attrs: { kind: 'file', src: EVIL, name: 'f' } },
      { type: 'bookmark', attrs: { url: EVIL, title: 't' } },
      { type: 'embed', attrs: { url: EVIL } },
      { type: 'paragraph' },
    ]);
    const { editor, destroy } = mountEditor(ydoc);
    cleanup = destroy;
    expect(liveAddresses(editor.view.dom).filter((a) => a !== '')).toEqual([]);
    expect(editor.getHTML()).not.toContain('script:');
  });

  it('when pasted or set as a link in the editor', () => {
    const { editor, destroy } = mountEditor();
    cleanup = destroy;
    editor.view.pasteHTML(`<p><a href="${EVIL}">pasted</a></p><div data-type="bookmark" data-url="${EVIL}"></div>`);
    expect(editor.getText()).toContain('pasted');
    editor.commands.selectAll();
    expect(editor.commands.setLink({ href: EVIL })).toBe(false);
    expect(editor.getHTML()).not.toContain('script:');
    expect(liveAddresses(editor.view.dom).filter((a) => a !== '')).toEqual([]);
  });
});
