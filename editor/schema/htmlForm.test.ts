// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { DOMParser, DOMSerializer, type Node as PmNode } from '@tiptap/pm/model';
import { blockSchema } from './blockSchema';

function parse(html: string): PmNode {
  const element = document.createElement('div');
  element.innerHTML = html;
  return DOMParser.fromSchema(blockSchema()).parse(element);
}

function render(doc: PmNode): string {
  const out = document.createElement('div');
  out.append(DOMSerializer.fromSchema(blockSchema()).serializeFragment(doc.content));
  return out.innerHTML;
}

// Each form is what the schema writes; reading it back must give the same node, so it writes it again.
const FORMS: [string, string][] = [
  ['paragraph with id and colour', '<p data-blockcolor="red_background" data-id="p1">a</p>'],
  ['headings 1 to 3', '<h1>a</h1><h2>b</h2><h3 data-blockcolor="blue">c</h3>'],
  ['hard break', '<p>a<br>b</p>'],
  ['quote and divider', '<blockquote data-id="q"><p>q</p></blockquote><hr data-id="h">'],
  ['bullet list', '<ul data-id="l"><li data-id="i"><p>x</p></li></ul>'],
  ['ordered list with start and type', '<ol start="3" type="a"><li><p>x</p></li></ol>'],
  [
    'to-do list',
    '<ul data-type="taskList"><li data-checked="true" data-type="taskItem"><label><input type="checkbox" checked="checked"><span></span></label><div><p>t</p></div></li></ul>',
  ],
  ['code block', '<pre data-id="c"><code class="language-js">let a = 1</code></pre>'],
  ['code block with wrapped lines', '<pre data-id="c" data-wrap="true"><code class="language-js">let a = 1</code></pre>'],
  [
    'toggle',
    '<details data-id="d" open="" data-level="2" class="toggle"><summary>s</summary><div data-type="detailsContent"><p>c</p></div></details>',
  ],
  [
    'callout',
    '<div data-icon="🔥" data-type="callout" class="callout"><div class="callout-body"><p>c</p></div></div>',
  ],
  [
    'image',
    '<figure data-caption="cap" data-width="320" data-kind="image" data-align="center" data-src="https://x.org/a.png" data-type="media"><img src="https://x.org/a.png" alt="cap"></figure>',
  ],
  [
    'stored file',
    '<figure data-name="a.pdf" data-size="1200" data-caption="" data-kind="file" data-src="local:abcdefgh12345678" data-type="media"><a href="local:abcdefgh12345678">a.pdf</a></figure>',
  ],
  [
    'bookmark',
    '<div data-url="https://x.org/" data-title="X" data-image="https://x.org/i.png" data-type="bookmark"><a href="https://x.org/">X</a></div>',
  ],
  [
    'embed',
    '<div data-url="https://youtu.be/v" data-provider="youtube" data-height="300" data-type="embed"><a href="https://youtu.be/v">https://youtu.be/v</a></div>',
  ],
  [
    'columns',
    '<div data-type="column-list" class="column-list"><div data-width="2" data-type="column" class="column" style="flex: 2 1 0px;"><p>a</p></div><div data-type="column" class="column"><p>b</p></div></div>',
  ],
  ['table of contents and breadcrumb', '<div data-id="t" data-type="toc"></div><div data-type="breadcrumb"></div>'],
  ['page block', '<div data-pageid="abcdefabcdef" data-kind="link" data-type="pageBlock"></div>'],
  ['database block', '<div data-databaseid="db" data-viewset="link:abcdefghij" data-type="database"></div>'],
  ['synced block', '<div data-syncedid="s" data-type="syncedBlock"></div>'],
  [
    'button block',
    '<div data-label="Go" data-action="openUrl" data-template="[]" data-url="https://x.org" data-type="buttonBlock"></div>',
  ],
  [
    'table',
    '<table style="min-width: 160px;"><colgroup><col style="min-width: 80px;"><col style="min-width: 80px;"></colgroup><tbody><tr><th colspan="2" style="text-align: center;"><p>h</p></th></tr><tr><td><p>c</p></td><td colwidth="120"><p>d</p></td></tr></tbody></table>',
  ],
  ['equations', '<p>e<span data-latex="x^2"></span></p><div data-latex="\\int_0^1 x"></div>'],
  [
    'mentions',
    '<p><span data-kind="date" data-id="2026-01-02" data-label="Jan 2" data-mentionid="m1" data-reminderat="1767312000000" data-hastime="true" data-type="mention" class="mention">@Jan 2</span><span data-kind="page" data-id="abcdefabcdef" data-label="Home" data-type="mention" class="mention">Home</span></p>',
  ],
  [
    'marks',
    '<p><strong>b</strong><em>i</em><u>u</u><s>s</s><code>c</code><a target="_blank" rel="noopener noreferrer nofollow" href="https://x.org">l</a><span data-color="red">r</span><span class="bg-mark" data-bg="blue">g</span></p>',
  ],
];

describe('HTML form', () => {
  it.each(FORMS)('%s reads back and writes the same HTML', (_name, html) => {
    expect(render(parse(html))).toBe(html);
  });

  it('reads missing attributes as their defaults and writes no null ones', () => {
    const doc = parse('<figure data-type="media"></figure><div data-type="embed"></div><details><summary>s</summary></details>');
    expect(doc.child(0).attrs).toMatchObject({ kind: 'image', src: null, caption: '', size: null, width: null });
    expect(doc.child(1).attrs).toMatchObject({ url: null, provider: null, height: 400 });
    expect(doc.child(2).attrs).toMatchObject({ open: false, level: 0 });
    expect(render(doc)).toBe(
      '<figure data-caption="" data-kind="image" data-type="media"><span>File</span></figure>' +
        '<div data-height="400" data-type="embed"><a></a></div>' +
        '<details data-level="0" class="toggle"><summary>s</summary><div data-type="detailsContent"><p></p></div></details>',
    );
  });

  // Forms other sources write, and what the schema makes of them.
  const READS: [string, string, string][] = [
    ['h4 becomes a paragraph', '<h4>x</h4>', '<p>x</p>'],
    ['b, bold weights and a normal weight', '<p><b>a</b><span style="font-weight: 600">b</span><b style="font-weight: normal">c</b><strong><span style="font-weight: 400">d</span></strong></p>', '<p><strong>ab</strong>cd</p>'],
    ['i and italic style', '<p><i>a</i><span style="font-style: italic">b</span><em><span style="font-style: normal">c</span></em></p>', '<p><em>ab</em>c</p>'],
    ['underline and strike styles', '<p><span style="text-decoration: underline">a</span><del>b</del><strike>c</strike><span style="text-decoration: line-through">d</span></p>', '<p><u>a</u><s>bcd</s></p>'],
    ['teal is no colour; mark is yellow', '<p><span data-color="teal">t</span><mark>m</mark></p>', '<p>t<span class="bg-mark" data-bg="yellow">m</span></p>'],
    ['one span with text and background colour', '<p><span data-color="green" data-bg="pink">x</span></p>', '<p><span data-color="green"><span class="bg-mark" data-bg="pink">x</span></span></p>'],
    ['an unknown block colour is dropped', '<p data-blockcolor="teal_background">x</p>', '<p>x</p>'],
    ['aside is a callout', '<aside><p>a</p></aside>', '<div data-icon="💡" data-type="callout" class="callout"><div class="callout-body"><p>a</p></div></div>'],
    ['code language from the inner class', '<pre><code class="x language-py">a</code></pre><pre>b</pre>', '<pre><code class="language-py">a</code></pre><pre><code class="language-plaintext">b</code></pre>'],
    ['task checked as empty attribute', '<ul data-type="taskList"><li data-type="taskItem" data-checked=""><div><p>t</p></div></li></ul>', '<ul data-type="taskList"><li data-checked="true" data-type="taskItem"><label><input type="checkbox" checked="checked"><span></span></label><div><p>t</p></div></li></ul>'],
    ['web image with alt', '<img src="https://x.org/a.png" alt="A">', '<figure data-caption="A" data-kind="image" data-src="https://x.org/a.png" data-type="media"><img src="https://x.org/a.png" alt="A"></figure>'],
    ['an unknown picture alignment is dropped', '<figure data-type="media" data-align="middle"></figure>', '<figure data-caption="" data-kind="image" data-type="media"><span>File</span></figure>'],
    ['local and relative images are not media', '<p>a<img src="local:abc">b<img src="pic.png"></p>', '<p>ab</p>'],
    // The clipboard hands relative addresses over resolved against this interface's own address.
    ['addresses on the own server are no media either', `<p>a<img src="${location.origin}/pic.png">b</p><video src="clip.mp4"></video>`, '<p>ab</p>'],
    ['a relative source in the own form is dropped', '<figure data-type="media" data-kind="video" data-src="/v.mp4"></figure>', '<figure data-caption="" data-kind="video" data-type="media"><span>File</span></figure>'],
    ['video and audio', '<video src="https://x.org/v.mp4"></video><audio src="https://x.org/a.mp3"></audio>', '<figure data-caption="" data-kind="video" data-src="https://x.org/v.mp4" data-type="media"><a href="https://x.org/v.mp4">https://x.org/v.mp4</a></figure><figure data-caption="" data-kind="audio" data-src="https://x.org/a.mp3" data-type="media"><a href="https://x.org/a.mp3">https://x.org/a.mp3</a></figure>'],
    ['cell alignment from the align attribute', '<table><tr><td align="right">a</td></tr></table>', '<table style="min-width: 80px;"><colgroup><col style="min-width: 80px;"></colgroup><tbody><tr><td style="text-align: right;"><p>a</p></td></tr></tbody></table>'],
    ['column widths from the colgroup', '<table><colgroup><col width="120"><col></colgroup><tr><td>a</td><td>b</td></tr></table>', '<table style="min-width: 200px;"><colgroup><col style="width: 120px;"><col style="min-width: 80px;"></colgroup><tbody><tr><td colwidth="120"><p>a</p></td><td><p>b</p></td></tr></tbody></table>'],
    ['mention time only when "true"', '<p><span data-type="mention" data-kind="date" data-label="x" data-hastime="yes">@x</span></p>', '<p><span data-kind="date" data-label="x" data-type="mention" class="mention">@x</span></p>'],
    ['toggle level outside 0 to 3', '<details data-level="7"><summary>s</summary><div data-type="detailsContent"><p>c</p></div></details>', '<details data-level="0" class="toggle"><summary>s</summary><div data-type="detailsContent"><p>c</p></div></details>'],
  ];

  it.each(READS)('%s', (_name, input, expected) => {
    expect(render(parse(input))).toBe(expected);
  });
});
