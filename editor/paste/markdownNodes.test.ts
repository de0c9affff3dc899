// @vitest-environment jsdom
import { describe, expect, it, vi } from 'vitest';
import { DOMParser, type Fragment } from '@tiptap/pm/model';
import { blockSchema } from '../schema/blockSchema';
import { carriesId } from '../schema/blockIds';
import * as html from './markdownToHtml';
import { markdownToFragment } from './markdownNodes';
import varied from './fixtures/varied.md?raw';

const schema = blockSchema();

type Json = { type: string; attrs?: Record<string, unknown>; content?: Json[]; text?: string; marks?: unknown[] };

/** The fragment as JSON with every id replaced by whether it is there. */
function withoutIds(fragment: Fragment, ids: Set<string>): Json[] {
  const strip = (node: Json): Json => {
    const attrs = node.attrs ? { ...node.attrs } : undefined;
    if (attrs && typeof attrs.id === 'string') {
      expect(ids.has(attrs.id), `repeated id ${attrs.id}`).toBe(false);
      ids.add(attrs.id);
      attrs.id = 'given';
    }
    return { ...node, ...(attrs ? { attrs } : {}), ...(node.content ? { content: node.content.map(strip) } : {}) };
  };
  return (fragment.toJSON() as Json[]).map(strip);
}

/** What the paste gave before: the schema's reading of marked's sanitized HTML, fresh ids on every block. */
function throughHtml(markdown: string): Json[] {
  const parsed = DOMParser.fromSchema(schema).parse(html.markdownToDom(markdown)).content;
  const json = (parsed.toJSON() ?? []) as Json[];
  const mark = (node: Json): Json => ({
    ...node,
    ...(node.attrs ? { attrs: carriesId(node.type) ? { ...node.attrs, id: 'given' } : node.attrs } : {}),
    ...(node.content ? { content: node.content.map(mark) } : {}),
  });
  return json.map(mark);
}

function benchLike(sections: number): string {
  let text = '';
  for (let i = 0; i < sections; i += 1) {
    text +=
      `## Section ${i}\n\nSome text with **bold**, _italic_ and a [link](https://example.com/${i}).\n\n` +
      `- first item\n- second item\n  - nested item\n\n1. one\n2. two\n\n| a | b | c |\n|---|---|---|\n| ${i} | x | y |\n\n` +
      '```js\nlet value = ' + String(i) + ';\n```\n\n';
  }
  return text;
}

describe('markdownToFragment', () => {
  it.each([
    ['the varied fixture', varied],
    ['sections like a long pasted page', benchLike(20)],
    ['whitespace around marks', 'a **b ** c *d*e  **f**\n\n  lead and trail  \n\nx<br>'.replace('<br>', '  \ny **z**')],
    ['a non-breaking space after a task box', '- [ ] &nbsp;nbsp task\n- [x] **bold first**\n\nbetween\n\n- [ ] &nbsp;nbsp kept\n- plain\n\nand\n\n- [ ] &nbsp;loose\n\n- [x] task'],
    ['a space after a line break', 'a  \n&#32;b **c**\\\n&#32;d'],
    ['text after a block inside a tight item', '- a\n  ```\n  code\n  ```\n  after code\n- b\n  ***\n  after rule'],
    ['references to characters', 'a &#13; b &#0; c &#x1F600; &amp;amp; &lt;tag&gt; &AMP; &copy2024'],
    ['a tight item continued after a nested list', '- a\n  - b\n\n  c\n- d'],
    ['items starting with other blocks', '- # heading\n- ```\n  code\n  ```\n-\n- > quote'],
    ['headings beyond the third level', '#### four\n\n##### five *em*\n\n###### six'],
    ['empty blocks', '>\n\n```\n```\n\n|a|\n|-|\n||'],
    ['a link the address cannot encode', '[x](https://example.com/\ud800) and <https://example.com/\ud800>'],
    ['a link title the sanitizer drops', '[a](https://example.com "</style><img src=x onerror=steal()>") [b](https://example.com "plain")'],
    ['pictures beside text', 'before ![alt *text*](https://example.com/p.png "T") after\n\n![only](https://example.com/q.png)'],
    ['HTML of its own', '# Title\n\n<div>raw <b>html</b></div>\n\ntext <span>inline</span> **bold**'],
    ['a NUL character', 'a\u0000b **c**'],
    ['only link definitions', '[a]: https://example.com\n[b]: https://example.com/b'],
  ])('reads %s as reading its HTML does', (_name, markdown) => {
    const ids = new Set<string>();
    expect(withoutIds(markdownToFragment(schema, markdown), ids)).toEqual(throughHtml(markdown));
  });

  it('reads plain Markdown without going through HTML, but for the blocks it cannot read itself', () => {
    const spy = vi.spyOn(html, 'tokensToDom');
    markdownToFragment(schema, `${benchLike(5)}| a | b |\n|---|---|\n| | &#32; |\n`);
    expect(spy).not.toHaveBeenCalled();
    markdownToFragment(schema, `${benchLike(2)}#### deep\n\n![p](https://example.com/p.png)`);
    expect(spy).toHaveBeenCalledTimes(2);
    spy.mockRestore();
  });

  it('gives every pasted block an id of its own', () => {
    const ids = new Set<string>();
    withoutIds(markdownToFragment(schema, benchLike(3)), ids);
    withoutIds(markdownToFragment(schema, benchLike(3)), ids);
    expect(ids.size).toBeGreaterThan(100);
  });
});
