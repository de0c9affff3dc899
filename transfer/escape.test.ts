import { describe, expect, it } from 'vitest';
import { codeFence, encodeTarget, escapeHtml, escapeMarkdown, markdownCode, markdownTarget, safeTarget } from './escape';
import { fileName } from '../files';

describe('escaping', () => {
  it.each([
    ['<a href="x">&\'</a>', '&lt;a href=&quot;x&quot;&gt;&amp;\'&lt;/a&gt;'],
    ['plain', 'plain'],
  ])('HTML of %j', (text, html) => expect(escapeHtml(text)).toBe(html));

  it('puts a backslash before each Markdown character', () => {
    expect(escapeMarkdown('a\\b`c*d_e[f]g#h<i>j|k')).toBe('a\\\\b\\`c\\*d\\_e\\[f\\]g\\#h\\<i\\>j\\|k');
  });

  it.each([
    ['https://example.com/a', 'https://example.com/a'],
    ['  HTTP://Example.com  ', 'HTTP://Example.com'],
    ['mailto:a@b.c', 'mailto:a@b.c'],
    ['tel:+123', 'tel:+123'],
    ['#top', '#top'],
    ['/root', '/root'],
    ['../up.md', '../up.md'],
    ['Notes/page.md', 'Notes/page.md'],
    ['javascript:alert(1)', '#'],
    [' JavaScript:alert(1)', '#'],
    ['java\tscript:alert(1)', '#'],
    ['data:text/html,<b>', '#'],
    ['vbscript:x', '#'],
    ['local:abcdefabcdefabcd', '#'],
  ])('a link to %j targets %j', (href, target) => expect(safeTarget(href)).toBe(target));

  it('lets pictures keep inline image data, and nothing else', () => {
    expect(safeTarget('data:image/png;base64,AAAA', true)).toBe('data:image/png;base64,AAAA');
    expect(safeTarget('data:image/png;base64,AAAA')).toBe('#');
    expect(safeTarget('data:text/html,x', true)).toBe('#');
  });

  it.each([
    ['https://x.org/a b', 'https://x.org/a%20b'],
    ['https://x.org/a%20b', 'https://x.org/a%20b'],
    ['https://x.org/100%', 'https://x.org/100%25'],
    ['https://x.org/(a)\nb', 'https://x.org/%28a%29%0Ab'],
    ['https://x.org/ä', 'https://x.org/%C3%A4'],
    ['https://x.org/?q=1&r=2#h', 'https://x.org/?q=1&r=2#h'],
    ['https://x.org/\ud800', 'https://x.org/%EF%BF%BD'],
  ])('encodes %j as %j', (href, encoded) => expect(encodeTarget(href)).toBe(encoded));

  it('makes Markdown targets safe first', () => {
    expect(markdownTarget('javascript:alert(1)')).toBe('#');
    expect(markdownTarget('a page.md')).toBe('a%20page.md');
  });

  it.each([
    ['plain', '`plain`'],
    ['a`b', '``a`b``'],
    ['``x', '``` ``x ```'],
    ['x`', '`` x` ``'],
    [' padded ', '`  padded  `'],
  ])('inline code %j is %j', (code, markdown) => expect(markdownCode(code)).toBe(markdown));

  it.each([
    ['no ticks', '```'],
    ['``` three', '````'],
    ['a ```` four', '`````'],
  ])('fences %j with %j', (code, fence) => expect(codeFence(code)).toBe(fence));

  it.each([
    ['Notes', 'Notes'],
    ['a/b\\c:d*e?f"g<h>i|j', 'a b c d e f g h i j'],
    ['/::/', 'Untitled'],
    ['  ..hidden  ', 'hidden'],
    ['../x backup', 'x backup'],
    ['tab\there\u0001', 'tab here'],
    ['x'.repeat(100), 'x'.repeat(80)],
    ['', 'Untitled'],
  ])('file name of %j is %j', (title, name) => expect(fileName(title)).toBe(name));
});
