// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import type { JSONContent } from '@tiptap/core';
import * as Y from 'yjs';
import { COMPACTION_THRESHOLD, DocRegistry, LocalPersistence } from '../core/storage';
import { freshDbName, storedUpdates } from '../core/storage/testing';
import { appendBlocks, blockTexts, extractReferences, fragmentToBlocks, type Block } from '../core/blocks';
import { mountEditor } from './testEditor';
import { assignMissingIds } from './schema/blockIds';

/** The editor's JSON in the stored form: null attributes are not stored, and no attributes means none at all. */
function storedForm(nodes: readonly JSONContent[]): Block[] {
  return nodes.map((node) => {
    const attrs = Object.fromEntries(Object.entries(node.attrs ?? {}).filter(([, v]) => v !== null));
    return {
      type: node.type!,
      ...(Object.keys(attrs).length ? { attrs } : {}),
      ...(node.content?.length ? { content: storedForm(node.content) } : {}),
      ...(node.text !== undefined ? { text: node.text } : {}),
      ...(node.marks?.length ? { marks: node.marks.map((m) => (m.attrs ? { type: m.type, attrs: m.attrs } : { type: m.type })) } : {}),
    };
  });
}

// One document with most kinds of block and mark, as the editor reads it from HTML.
const MANY = [
  '<h1>Title</h1><p>plain <strong>bold</strong> <em><s>both</s></em> <a href="https://x.org">link</a> <span data-color="red">red</span> <mark>hi</mark><br>next</p>',
  '<ul><li><p>one</p><ul><li><p>nested</p></li></ul></li></ul><ol start="4"><li><p>four</p></li></ol>',
  '<ul data-type="taskList"><li data-type="taskItem" data-checked="true"><div><p>done</p></div></li></ul>',
  '<details open data-level="1"><summary>Toggle</summary><div data-type="detailsContent"><p>inside</p></div></details>',
  '<div data-type="callout" data-icon="🔥" data-blockcolor="blue_background"><div class="callout-body"><p>note</p></div></div>',
  '<blockquote><p>quote</p></blockquote><hr><pre><code class="language-ts">const a = 1;</code></pre>',
  '<figure data-type="media" data-kind="image" data-src="https://x.org/a.png" data-width="300"></figure>',
  '<div data-type="bookmark" data-url="https://x.org" data-title="X"></div><div data-type="embed" data-url="https://youtu.be/v"></div>',
  '<table><tr><th><p>h</p></th><th colwidth="150"><p>h2</p></th></tr><tr><td><p>c</p></td><td style="text-align: right"><p>d</p></td></tr></table>',
  '<div data-type="column-list"><div data-type="column" data-width="2"><p>left</p></div><div data-type="column"><p>right</p></div></div>',
  '<p>sum <span data-latex="x^2"></span> and <span data-type="mention" data-kind="page" data-id="abcdefabcdef" data-label="Other">Other</span>',
  ' <span data-type="mention" data-kind="date" data-label="Tomorrow" data-mentionid="m1" data-reminderat="1767312000000">@Tomorrow</span></p>',
  '<div data-latex="\\int x"></div><div data-type="toc"></div><div data-type="pageBlock" data-pageid="childchild12"></div>',
  '<div data-type="database" data-databaseid="dbdbdbdbdbdb"></div><div data-type="syncedBlock" data-syncedid="syncsyncsync"></div>',
  '<div data-type="buttonBlock" data-label="Go"></div><div data-type="breadcrumb"></div><p></p>',
].join('');

describe('the stored body', () => {
  let cleanup: (() => void)[] = [];
  afterEach(() => {
    cleanup.forEach((f) => f());
    cleanup = [];
  });
  const mount = (doc?: Y.Doc) => {
    const mounted = mountEditor(doc);
    cleanup.push(mounted.destroy);
    return mounted;
  };

  it('keeps text typed into a page through the update log and reloads it exactly', async () => {
    const dbName = freshDbName();
    const first = new DocRegistry(new LocalPersistence(dbName), 0);
    const handle = first.acquire('page:typedpage001');
    await handle.ready;
    const { editor, destroy } = mountEditor(handle.doc);
    // Each key is written as its own record, as a slow typist's would be, so the log has to compact.
    const type = async (text: string) => {
      for (const ch of text) {
        editor.commands.insertContent(ch);
        await first.flushAll();
      }
    };
    editor.commands.focus('end');
    await type('First paragraph, typed one key at a time.');
    editor.commands.keyboardShortcut('Enter');
    editor.commands.setHeading({ level: 2 });
    await type('A heading');
    editor.commands.keyboardShortcut('Enter');
    editor.commands.toggleTaskList();
    await type('A to-do');
    editor.commands.keyboardShortcut('Enter');
    editor.commands.keyboardShortcut('Enter');
    editor.commands.insertContent({
      type: 'details',
      content: [{ type: 'detailsSummary', content: [{ type: 'text', text: 'A toggle' }] }, { type: 'detailsContent', content: [{ type: 'paragraph' }] }],
    });
    await type(' and more text '.repeat(20));
    const typed = editor.getJSON();
    destroy();
    await first.flushAll();
    // More keystrokes than the log holds before it compacts.
    expect((await storedUpdates(dbName, 'page:typedpage001')).length).toBeLessThan(COMPACTION_THRESHOLD);
    handle.release();
    await first.destroyAll();

    const second = new DocRegistry(new LocalPersistence(dbName), 0);
    const again = second.acquire('page:typedpage001');
    await again.ready;
    const reopened = mount(again.doc);
    expect(reopened.editor.getJSON()).toEqual(typed);
    expect(blockTexts(again.doc.getXmlFragment('content')).map((b) => b.type)).toEqual(
      typed.content!.map((n) => n.type),
    );
    again.release();
    await second.destroyAll();
    // Typing a whole page through the editor takes seconds in jsdom, more on a busy machine.
  }, 60_000);

  it('is what the block readers return, and what they write the editor reads back the same', () => {
    const { editor, doc } = mount();
    editor.commands.setContent(MANY);
    const tr = assignMissingIds(editor.state, true);
    if (tr) editor.view.dispatch(tr);
    const json = editor.getJSON();
    const blocks = fragmentToBlocks(doc.getXmlFragment('content'));
    expect(blocks).toEqual(storedForm(json.content!));
    expect(extractReferences(doc.getXmlFragment('content'))).toEqual({
      links: ['abcdefabcdef', 'childchild12'],
      reminders: [{ id: 'm1', at: 1767312000000, label: 'Tomorrow' }],
      syncedIds: ['syncsyncsync'],
      databaseIds: ['dbdbdbdbdbdb'],
    });

    const copy = new Y.Doc();
    appendBlocks(copy.getXmlFragment('content'), blocks);
    expect(mount(copy).editor.getJSON()).toEqual(json);
  });
});
