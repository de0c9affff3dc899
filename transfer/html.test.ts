// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import type { Block } from '../core/blocks';
import { htmlBlocks, htmlPage } from './html';
import { fixedContext, para, text } from './testContext';

const hostile = '"><img src=x onerror=alert(1)>';
const context = fixedContext({
  pages: { p1: { title: hostile, href: 'a "b".html' } },
  databases: { d1: { name: hostile, rows: [['Name', hostile], [hostile]] } },
  synced: { loop: [{ type: 'syncedBlock', attrs: { syncedId: 'loop' } }, para(text('once'))] },
});

/** The elements a browser would build from the HTML, for checking what is live in it. */
function parse(html: string): Document {
  return new DOMParser().parseFromString(html, 'text/html');
}

describe('HTML export', () => {
  it('escapes every text and attribute that comes from the workspace', () => {
    const blocks: Block[] = [
      { type: 'media', attrs: { kind: 'image', src: 'https://x.org/a.png', caption: hostile } },
      { type: 'media', attrs: { kind: 'file', src: 'https://x.org/f', name: hostile } },
      { type: 'bookmark', attrs: { url: 'https://x.org', title: hostile } },
      { type: 'pageBlock', attrs: { pageId: 'p1' } },
      { type: 'database', attrs: { databaseId: 'd1' } },
      { type: 'callout', attrs: { icon: hostile }, content: [para(text(hostile))] },
      { type: 'paragraph', attrs: { blockColor: hostile }, content: [text('x', { type: 'textColor', attrs: { color: hostile } })] },
    ];
    const doc = parse(htmlPage({ title: hostile, icon: hostile, properties: [[hostile, hostile]] }, blocks, context));
    expect(doc.querySelectorAll('img')).toHaveLength(1);
    expect(doc.querySelectorAll('[onerror]')).toHaveLength(0);
    expect(doc.title).toBe(hostile);
    expect(doc.querySelector('figure img')?.getAttribute('alt')).toBe(hostile);
    expect(doc.querySelector('.page-link a')?.getAttribute('href')).toBe('a "b".html');
    expect(doc.querySelector('.database h3')?.textContent).toBe(hostile);
    expect(doc.querySelector('p.block-\\"')).toBeNull();
  });

  it.each([
    ['a script file address', { type: 'media', attrs: { kind: 'file', src: 'javascript:alert(1)', name: 'x' } }, 'a', 'href', '#'],
    ['a script video', { type: 'media', attrs: { kind: 'video', src: 'javascript:alert(1)' } }, 'video', 'src', '#'],
    ['an inline picture', { type: 'media', attrs: { kind: 'image', src: 'data:image/png;base64,AA' } }, 'img', 'src', 'data:image/png;base64,AA'],
    ['inline data as a file', { type: 'media', attrs: { kind: 'file', src: 'data:text/html,<script>x</script>' } }, 'a', 'href', '#'],
    ['a script bookmark', { type: 'bookmark', attrs: { url: 'javascript:alert(1)' } }, 'a', 'href', '#'],
  ] as [string, Block, string, string, string][])('makes %s inert', (_name, block, selector, attribute, value) => {
    expect(parse(htmlBlocks([block], context)).querySelector(selector)?.getAttribute(attribute)).toBe(value);
  });

  it('wraps marks in the order they are stored, and links only to safe targets', () => {
    expect(htmlBlocks([para(text('x', 'italic', 'bold'), text('y', { type: 'link', attrs: { href: ' javascript:alert(1)' } }))], context)).toBe(
      '<p><strong><em>x</em></strong><a href="#">y</a></p>',
    );
  });

  it('writes a synced block that holds itself once, and pads database rows to the header', () => {
    const doc = parse(htmlBlocks([{ type: 'syncedBlock', attrs: { syncedId: 'loop' } }, { type: 'database', attrs: { databaseId: 'd1' } }], context));
    expect(doc.body.textContent).toContain('once');
    expect([...doc.querySelectorAll('tbody tr')].map((row) => row.children.length)).toEqual([2]);
  });

  it('writes a task list with disabled boxes and a list with its start', () => {
    const item = (checked: boolean): Block => ({ type: 'taskItem', attrs: { checked }, content: [para(text('t'))] });
    expect(htmlBlocks([{ type: 'taskList', content: [item(true), item(false)] }, { type: 'orderedList', content: [{ type: 'listItem', content: [para(text('a'))] }] }], context)).toBe(
      '<ul class="tasks"><li><input type="checkbox" disabled checked> <p>t</p></li><li><input type="checkbox" disabled> <p>t</p></li></ul>\n<ol start="1"><li><p>a</p></li></ol>',
    );
  });
});
