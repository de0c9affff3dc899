// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { cleanHtml } from './cleanHtml';
import { looksLikeMarkdown } from './looksLikeMarkdown';
import { markdownToHtml } from './markdownToHtml';
import { fragmentHtml, sanitizeHtml } from './sanitize';
import online from './fixtures/online.html?raw';
import desktop from './fixtures/desktop.html?raw';
import hostile from './fixtures/hostile.html?raw';

/** The HTML as an element, for querying. */
function dom(html: string): HTMLElement {
  const holder = document.createElement('div');
  holder.innerHTML = html;
  return holder;
}

describe('looksLikeMarkdown', () => {
  it.each([
    ['hello', false],
    ['ab', false],
    ['# Title\nSome text', true],
    ['# Title', false],
    ['a **b** and **c**', false],
    ['**bold** and [site](https://example.com)', true],
    ['see [site](https://example.com)\nmore', true],
    ['[relative](page.md)\nmore', false],
    ['- one\n- two', true],
    ['1) first\n2) second', true],
    ['- [ ] task', true],
    ['```\ncode', true],
    ['> quoted\n', true],
    ['>no space\nmore', false],
    ['| a | b |\n|---|---|', true],
    ['above\n---  ', true],
    ['####### seven\nmore', false],
    ['plain line\nanother plain line', false],
    ['ratio 3/4 and #hashtag\nok', false],
  ])('%j → %s', (text, expected) => {
    expect(looksLikeMarkdown(text)).toBe(expected);
  });
});

describe('cleanHtml', () => {
  it('turns an online word processor’s styled spans into marks and unwraps its b element', () => {
    const out = dom(cleanHtml(online));
    expect(out.querySelector('b')).toBeNull();
    expect(out.querySelector('strong')?.textContent).toBe('Bold');
    expect(out.querySelectorAll('strong')).toHaveLength(1);
    expect(out.querySelector('em')?.textContent).toBe('slanted');
    expect(out.querySelector('u')?.textContent).toBe(' under');
    expect(out.querySelector('s')?.textContent).toBe('gone');
    expect(out.querySelector('meta')).toBeNull();
  });

  it('rebuilds a desktop word processor’s list paragraphs as one ol and one ul', () => {
    const out = dom(cleanHtml(desktop));
    const lists = Array.from(out.querySelectorAll('ol, ul'));
    expect(lists.map((list) => list.localName)).toEqual(['ol', 'ul']);
    expect(Array.from(lists[0]!.querySelectorAll('li > p')).map((p) => p.textContent)).toEqual(['Bread', 'Milk']);
    expect(Array.from(lists[1]!.querySelectorAll('li > p')).map((p) => p.textContent)).toEqual(['Walk', 'Rest']);
    expect(out.textContent).not.toMatch(/·|1\.|Normal/);
    expect(out.innerHTML).not.toMatch(/o:p|&nbsp;/);
    // Text between a list marker and a later hidden picture block survives.
    expect(out.textContent).toContain('Kept after the picture');
    expect(out.textContent).toContain('Then');
    expect(out.querySelector('style')).toBeNull();
  });

  it('removes scripts, handlers, frames, forms and script addresses but keeps data attributes', () => {
    const out = dom(cleanHtml(hostile));
    const html = out.innerHTML;
    expect(html).not.toMatch(/steal|evil|onerror|onclick|srcset|<script|<style|<iframe|<form|<input|<button/i);
    expect(out.querySelector('img')?.getAttribute('src')).toBe('https://example.com/a.png');
    expect(out.querySelector('a[data-note="kept"]')?.getAttribute('href')).toBe('https://example.com/ok');
    expect(out.textContent).toContain('click');
  });
});

describe('markdownToHtml', () => {
  it('converts tables, strikethrough and autolinks, keeping single line breaks soft', () => {
    const out = dom(markdownToHtml('| a | b |\n|---|---|\n| 1 | 2 |\n\nline one\nline two ~~old~~ https://example.com'));
    expect(Array.from(out.querySelectorAll('th, td')).map((cell) => cell.textContent)).toEqual(['a', 'b', '1', '2']);
    expect(out.querySelector('br')).toBeNull();
    expect(out.querySelector('del')?.textContent).toBe('old');
    expect(out.querySelector('a')?.getAttribute('href')).toBe('https://example.com');
  });

  it.each([
    ['tight', '- [ ] one\n- [x] two'],
    ['loose', '- [ ] one\n\n- [x] two'],
  ])('makes a %s list where every item has a checkbox a task list', (_name, markdown) => {
    const out = dom(markdownToHtml(markdown));
    expect(out.querySelector('ul')?.getAttribute('data-type')).toBe('taskList');
    const items = Array.from(out.querySelectorAll('li'));
    expect(items.map((item) => [item.getAttribute('data-type'), item.getAttribute('data-checked'), item.textContent?.replace(/\n/g, '')])).toEqual([
      ['taskItem', 'false', 'one'],
      ['taskItem', 'true', 'two'],
    ]);
    expect(out.querySelector('input')).toBeNull();
  });

  it.each([
    ['fenced', '```js\nlet a\n```', 'let a'],
    ['fenced over two lines, one blank', '```\na\n\nb\n```', 'a\n\nb'],
    ['indented', 'text\n\n    let b\n', 'let b'],
  ])('keeps %s code without the line break that closes it', (_name, markdown, code) => {
    expect(dom(markdownToHtml(markdown)).querySelector('pre code')?.textContent).toBe(code);
  });

  it('leaves a list with one unchecked-box-less item a plain list', () => {
    const out = dom(markdownToHtml('- [ ] one\n- two'));
    expect(out.querySelector('ul')?.hasAttribute('data-type')).toBe(false);
    expect(out.querySelector('li')?.hasAttribute('data-type')).toBe(false);
  });

  // Markdown without HTML of its own is checked without a walk through the sanitizer; what comes out must be
  // what the sanitizer would have left.
  it.each([
    ['script addresses in links, images and autolinks', '[a](javascript:steal()) ![b](javascript:steal()) <javascript:steal()> [c](JaVaScRiPt:steal())'],
    ['a data address in a link', '[a](data:text/html;base64,PHNjcmlwdD4=)'],
    ['a title closing a style', '[a](https://example.com "</style><img src=x onerror=steal()>")'],
    ['a leftover checkbox', '- [ ] one\n- two'],
    ['plain blocks', '# T\n\n1. one\n2. two\n\n> quote\n\n| a | b |\n|:-|-:|\n| 1 | 2 |\n\n```py\nx = 1\n```\n\n![p](https://example.com/p.png "P") [l](mailto:a@b.c) ~~s~~'],
  ])('leaves nothing the sanitizer would remove: %s', (_name, markdown) => {
    const html = markdownToHtml(markdown);
    expect(html).not.toMatch(/(?:href|src)="(?:javascript|data)|<input/i);
    expect(fragmentHtml(sanitizeHtml(html, {}))).toBe(html);
  });

  it('sanitizes raw HTML inside Markdown', () => {
    const html = markdownToHtml('# Hi\n\n<img src="x" onerror="steal()"> [bad](javascript:steal())\n\n<script>steal()</script>');
    expect(html).not.toMatch(/steal|<script/);
    expect(dom(html).querySelector('h1')?.textContent).toBe('Hi');
  });
});
