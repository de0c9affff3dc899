import { describe, expect, it } from 'vitest';
import { marked } from 'marked';
import type { Block } from '../core/blocks';
import { markdownBlocks, markdownPage, pipeTable } from './markdown';
import { fixedContext, para, text } from './testContext';

const context = fixedContext({
  pages: { p1: { title: 'Plans [2026]', href: '../Plans 2026.md' } },
  databases: { d1: { name: 'Tasks|All', rows: [['Name', 'Done'], ['Write *it*', 'yes'], ['a|b']], href: 'Tasks.csv' } },
  synced: { s1: [para(text('shared'))], loop: [{ type: 'syncedBlock', attrs: { syncedId: 'loop' } }, para(text('once'))] },
  files: { 'local:abcdefgh12345678': 'files/abcdefgh-cat photo.png' },
});

const md = (...blocks: Block[]) => markdownBlocks(blocks, context);
const item = (...content: Block[]): Block => ({ type: 'listItem', content });

describe('Markdown blocks', () => {
  it.each<[string, Block, string]>([
    ['a heading', { type: 'heading', attrs: { level: 2 }, content: [text('Title #1')] }, '## Title \\#1'],
    ['a rule', { type: 'horizontalRule' }, '---'],
    ['an equation', { type: 'blockMath', attrs: { latex: 'x^2' } }, '$$\nx^2\n$$'],
    ['plaintext code', { type: 'codeBlock', attrs: { language: 'plaintext' }, content: [text('a\n\n\n\nb')] }, '```\na\n\n\n\nb\n```'],
    ['code holding four backticks', { type: 'codeBlock', attrs: { language: 'js' }, content: [text('````')] }, '`````js\n````\n`````'],
    ['a hostile language', { type: 'codeBlock', attrs: { language: 'js\n# x' }, content: [text('1')] }, '```\n1\n```'],
    ['a quote', { type: 'blockquote', content: [para(text('a')), para(text('b'))] }, '> a\n>\n> b'],
    ['a callout', { type: 'callout', attrs: { icon: '⚠️' }, content: [para(text('Careful'))] }, '> ⚠️ Careful'],
    ['a picture on the device', { type: 'media', attrs: { kind: 'image', src: 'local:abcdefgh12345678', name: 'cat photo.png' } }, '![cat photo.png](files/abcdefgh-cat%20photo.png)'],
    ['a file no longer stored', { type: 'media', attrs: { kind: 'file', src: 'local:gonegonegonegone', name: 'a.pdf' } }, '[a.pdf](local:gonegonegonegone)'],
    ['a hostile file address', { type: 'media', attrs: { kind: 'file', src: 'javascript:alert(1)', name: 'x' } }, '[x](#)'],
    ['media without a source', { type: 'media', attrs: { kind: 'image' } }, ''],
    ['a bookmark', { type: 'bookmark', attrs: { url: 'https://x.org/a b', title: 'X_Y' } }, '[X\\_Y](https://x.org/a%20b)'],
    ['a page block', { type: 'pageBlock', attrs: { pageId: 'p1' } }, '[Plans \\[2026\\]](../Plans%202026.md)'],
    ['a missing page block', { type: 'pageBlock', attrs: { pageId: 'gone' } }, ''],
    ['a database', { type: 'database', attrs: { databaseId: 'd1' } }, '**[Tasks\\|All](Tasks.csv)**\n\n| Name | Done |\n| --- | --- |\n| Write \\*it\\* | yes |\n| a\\|b |  |'],
    ['a synced block', { type: 'syncedBlock', attrs: { syncedId: 's1' } }, 'shared'],
    ['a synced block holding itself', { type: 'syncedBlock', attrs: { syncedId: 'loop' } }, 'once'],
    ['a toggle heading', { type: 'details', attrs: { level: 2 }, content: [{ type: 'detailsSummary', content: [text('More')] }, { type: 'detailsContent', content: [para(text('inside'))] }] }, '## More\n\ninside'],
    ['a toggle', { type: 'details', content: [{ type: 'detailsSummary', content: [text('More')] }, { type: 'detailsContent', content: [para(text('inside'))] }] }, '- More\n\n  inside'],
    ['columns', { type: 'columnList', content: [{ type: 'column', content: [para(text('left'))] }, { type: 'column', content: [para(text('right'))] }] }, 'left\n\nright'],
    ['a table of contents', { type: 'toc' }, ''],
  ])('%s', (_name, block, expected) => {
    expect(md(block)).toBe(expected);
  });

  it('writes lists with numbered starts, checked items and nested blocks indented under the marker', () => {
    expect(
      md(
        { type: 'orderedList', attrs: { start: 9 }, content: [item(para(text('nine')), para(text('more'))), item(para(text('ten')), { type: 'bulletList', content: [item(para(text('deep')))] })] },
        { type: 'taskList', content: [{ type: 'taskItem', attrs: { checked: true }, content: [para(text('done'))] }, { type: 'taskItem', content: [para(text('open'))] }] },
      ),
    ).toBe('9. nine\n\n   more\n10. ten\n    - deep\n\n- [x] done\n- [ ] open');
  });

  it('writes marks with italic inside bold whatever their order, and spaces outside the wrappers', () => {
    expect(md(para(text('both ', 'italic', 'bold')), para(text('x', 'strike', 'underline')))).toBe('**_both_** \n\n~~<u>x</u>~~');
  });

  it.each([
    ['backticks in inline code', text('a `b` c', 'code'), '``a `b` c``'],
    ['a link with a space and a parenthesis', text('site', { type: 'link', attrs: { href: 'https://x.org/a (b)' } }), '[site](https://x.org/a%20%28b%29)'],
    ['a link with an escape already', text('site', { type: 'link', attrs: { href: 'https://x.org/a%20b' } }), '[site](https://x.org/a%20b)'],
    ['a script link', text('click', { type: 'link', attrs: { href: 'javascript:alert(1)' } }), '[click](#)'],
  ])('writes %s', (_name, node, expected) => {
    expect(md(para(node))).toBe(expected);
  });

  it('escapes once in table cells, so a pipe stays inside its cell', () => {
    const cell = (value: string, type = 'tableCell'): Block => ({ type, content: [para(text(value))] });
    const table: Block = { type: 'table', content: [{ type: 'tableRow', content: [cell('A|B', 'tableHeader'), cell('C', 'tableHeader')] }, { type: 'tableRow', content: [cell('x|y')] }] };
    const written = md(table);
    expect(written).toBe('| A\\|B | C |\n| --- | --- |\n| x\\|y |  |');
    const html = marked.parse(written, { async: false });
    expect(html).toContain('<th>A|B</th>');
    expect(html).toContain('<td>x|y</td>');
  });

  it('pads short rows and cuts long ones to the header width', () => {
    expect(pipeTable([['a', 'b'], ['1'], ['1', '2', '3']])).toBe('| a | b |\n| --- | --- |\n| 1 |  |\n| 1 | 2 |');
    expect(pipeTable([])).toBe('');
  });

  it('writes mentions of pages as links, people and dates as text, and missing pages as their label', () => {
    const mention = (attrs: Record<string, unknown>): Block => ({ type: 'mention', attrs });
    expect(md(para(mention({ kind: 'page', id: 'p1', label: 'old' }), text(' '), mention({ kind: 'person', label: 'Ada_L' }), text(' '), mention({ kind: 'page', id: 'gone', label: 'Gone*' })))).toBe(
      '[Plans \\[2026\\]](../Plans%202026.md) @Ada\\_L Gone\\*',
    );
  });
});

describe('a Markdown page', () => {
  it('starts with the title, lists a row’s non-empty properties and ends with one newline', () => {
    expect(markdownPage('', [para(text('body'))], context, [['Status', 'Done'], ['Empty', '']])).toBe('# Untitled\n\nStatus: Done\n\nbody\n');
  });

  it('reads back through a CommonMark parser with the same text and structure', () => {
    const blocks: Block[] = [
      { type: 'heading', attrs: { level: 1 }, content: [text('Intro <tag> & *stars*')] },
      para(text('Bold', 'bold'), text(' and '), text('it_alic', 'italic'), text(' and '), text('co`de', 'code'), text(' [not a link](x)')),
      { type: 'bulletList', content: [item(para(text('one'))), item(para(text('two')), { type: 'bulletList', content: [item(para(text('three')))] })] },
      { type: 'codeBlock', attrs: { language: 'ts' }, content: [text('const a = "```";\n\nreturn a;')] },
      { type: 'blockquote', content: [para(text('# not a heading'))] },
    ];
    const html = marked.parse(markdownPage('Round | trip', blocks, context), { async: false });
    expect(html).toContain('<h1>Round | trip</h1>');
    expect(html).toContain('<h1>Intro &lt;tag&gt; &amp; *stars*</h1>');
    expect(html).toContain('<strong>Bold</strong> and <em>it_alic</em> and <code>co`de</code> [not a link](x)');
    expect(html).toMatch(/<ul>\s*<li>one<\/li>\s*<li>two<ul>\s*<li>three<\/li>\s*<\/ul>\s*<\/li>\s*<\/ul>/);
    expect(html).toContain('<pre><code class="language-ts">const a = &quot;```&quot;;\n\nreturn a;\n</code></pre>');
    expect(html).toMatch(/<blockquote>\s*<p># not a heading<\/p>\s*<\/blockquote>/);
  });
});
