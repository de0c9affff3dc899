// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { Editor, type JSONContent } from '@tiptap/core';
import StarterKit from '@tiptap/starter-kit';
import CodeBlockLowlight from '@tiptap/extension-code-block-lowlight';
import type { EditorState } from '@tiptap/pm/state';
import type { DecorationSet } from '@tiptap/pm/view';
import { mountEditor } from '../testEditor';
import { loadCodeHighlighter, type Lowlight } from './highlighterLoader';
import { codeHighlightKey, HIGHLIGHT_MORE, HIGHLIGHT_STEP } from './codeHighlight';

type Run = readonly [from: number, to: number, className: string];

function runs(set: DecorationSet | undefined): Run[] {
  return (set?.find() ?? [])
    .map((d) => [d.from, d.to, (d as unknown as { type: { attrs: { class: string } } }).type.attrs.class] as const)
    .sort((a, b) => a[0] - b[0] || a[1] - b[1]);
}

/** The same document without the attributes only this editor's schema has. */
function plain(node: JSONContent): JSONContent {
  const { attrs, content, ...rest } = node;
  return {
    ...rest,
    ...(node.type === 'codeBlock' ? { attrs: { language: attrs?.language ?? null } } : {}),
    ...(content ? { content: content.map(plain) } : {}),
  };
}

/** What the stock lowlight extension, which redoes every block each time, makes of the same document. */
function stockRuns(lowlight: Lowlight, json: JSONContent): Run[] {
  const stock = new Editor({
    extensions: [
      StarterKit.configure({ codeBlock: false, undoRedo: false }),
      CodeBlockLowlight.configure({ lowlight, defaultLanguage: 'plaintext' }),
    ],
    content: plain(json),
  });
  const plugin = stock.state.plugins.find((p) => (p as unknown as { key: string }).key.startsWith('lowlight$'))!;
  const found = runs(plugin.getState(stock.state) as DecorationSet);
  stock.destroy();
  return found;
}

const ours = (state: EditorState) => runs(codeHighlightKey.getState(state)?.set);

describe('code highlighting', () => {
  let cleanup: (() => void)[] = [];
  afterEach(() => {
    cleanup.forEach((f) => f());
    cleanup = [];
  });

  it('marks the same classes on the same text as the stock highlighter after each kind of change', async () => {
    const lowlight = await loadCodeHighlighter();
    const mounted = mountEditor();
    cleanup.push(mounted.destroy);
    const { editor } = mounted;
    editor.commands.setContent(
      '<p>intro</p><pre><code class="language-js">const a = 1; // one</code></pre>' +
        '<blockquote><pre><code class="language-python">def f(x):\n    return "s"</code></pre></blockquote>' +
        '<pre><code>plain words</code></pre><pre><code class="language-klingon">if (x) { return 2; }</code></pre>' +
        '<ul><li><p>item</p><pre><code class="language-ts">let b: number = 2;</code></pre></li></ul><p>end</p>',
    );
    const same = (step: string) => {
      const found = ours(editor.state);
      expect(found.length, step).toBeGreaterThan(0);
      expect(found, step).toEqual(stockRuns(lowlight, editor.getJSON()));
    };
    same('loaded');

    const blocks = () => {
      const found: { pos: number; size: number }[] = [];
      editor.state.doc.descendants((node, pos) => {
        if (node.type.name === 'codeBlock') found.push({ pos, size: node.nodeSize });
      });
      return found;
    };
    // Typing inside a block, and text before the blocks that shifts them all.
    editor.chain().insertContentAt(blocks()[0]!.pos + 11, ' + "two"').run();
    same('typed in a block');
    editor.chain().insertContentAt(3, 'x').run();
    same('typed before the blocks');
    // Another language for one block; its text stays.
    const second = blocks()[1]!;
    editor.view.dispatch(editor.state.tr.setNodeAttribute(second.pos, 'language', 'js'));
    same('language changed');
    // A new block pasted between others, one deleted, one moved to the end.
    editor.chain().insertContentAt(blocks()[1]!.pos, '<pre><code class="language-css">a { color: red; }</code></pre>').run();
    same('block inserted');
    const gone = blocks()[2]!;
    editor.view.dispatch(editor.state.tr.delete(gone.pos, gone.pos + gone.size));
    same('block deleted');
    const moved = blocks()[0]!;
    const node = editor.state.doc.nodeAt(moved.pos)!;
    const tr = editor.state.tr.delete(moved.pos, moved.pos + moved.size);
    tr.insert(tr.doc.content.size, node);
    editor.view.dispatch(tr);
    same('block moved');
    // Two blocks joined by deleting what lies between them.
    const [a, b] = blocks();
    editor.view.dispatch(editor.state.tr.delete(a!.pos + a!.size - 1, b!.pos + 1));
    same('blocks joined');
  });

  it('highlights a long page by the selection first and the rest as asked, ending as the stock highlighter does', async () => {
    const lowlight = await loadCodeHighlighter();
    const mounted = mountEditor();
    cleanup.push(mounted.destroy);
    const { editor } = mounted;
    const code = (i: number) => `<pre><code class="language-js">${`const v${i} = ${i}; // line ${i}\n`.repeat(20)}</code></pre>`;
    const count = Math.ceil((3 * HIGHLIGHT_STEP) / 500);
    // Inserted as a paste is, leaving the selection after it.
    editor.chain().insertContentAt(editor.state.doc.content.size, Array.from({ length: count }, (_, i) => code(i)).join('')).run();
    const state = () => codeHighlightKey.getState(editor.state)!;
    const shown = (pos: number) => state().set.find(pos + 1, pos + editor.state.doc.nodeAt(pos)!.nodeSize - 1).length;
    const positions: number[] = [];
    editor.state.doc.forEach((node, pos) => {
      if (node.type.name === 'codeBlock') positions.push(pos);
    });
    expect(state().waiting.length).toBeGreaterThan(0);
    expect(shown(positions.at(-1)!)).toBeGreaterThan(0);
    const far = positions[Math.floor(positions.length / 2)]!;
    expect(shown(far)).toBe(0);

    // A block typed in while it waits shows its highlighting at once.
    editor.view.dispatch(editor.state.tr.insertText('let ', far + 1));
    expect(shown(far)).toBeGreaterThan(0);

    // The screen asks for the rest as it scrolls over them.
    for (let steps = 0; state().waiting.length > 0; steps += 1) {
      expect(steps).toBeLessThan(count);
      editor.view.dispatch(editor.state.tr.setMeta(HIGHLIGHT_MORE, state().waiting[0]));
    }
    expect(ours(editor.state)).toEqual(stockRuns(lowlight, editor.getJSON()));
  });
});
