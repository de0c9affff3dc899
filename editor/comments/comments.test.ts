// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import * as Y from 'yjs';
import { seededRandom } from '../../tests/helpers';
import { mountEditor, storedDoc } from '../testEditor';
import { decodeRange, encodeRange } from './anchors';
import { CommentStore } from './CommentStore';
import { memberColor, type CommentAnchor } from './records';
import { memberSuggestions, mentionQuery, mentionsIn, messageRuns } from './messageText';

const ann = { id: 'u1', name: 'Ann' };
const anna = { id: 'u2', name: 'Anna' };
const text = (body: string) => ({ text: body, mentions: [] });

function sync(a: Y.Doc, b: Y.Doc): void {
  Y.applyUpdate(b, Y.encodeStateAsUpdate(a, Y.encodeStateVector(b)));
  Y.applyUpdate(a, Y.encodeStateAsUpdate(b, Y.encodeStateVector(a)));
}

describe('CommentStore', () => {
  it('creates, replies to, resolves and reopens threads, one version per change', () => {
    const store = new CommentStore(new Y.Doc());
    let clock = 100;
    store.now = () => clock++;
    const anchor: CommentAnchor = { kind: 'text', quote: 'x'.repeat(400), from: 'a', to: 'b' };
    const id = store.create(anchor, text('First'), ann);
    const page = store.create({ kind: 'page' }, text('On the page'), anna);
    expect(store.threads().map((thread) => thread.id)).toEqual([id, page]);
    expect(store.thread(id)?.anchor).toMatchObject({ kind: 'text', quote: 'x'.repeat(300) });
    const before = store.threads();
    expect(store.threads()).toBe(before);

    const version = store.getVersion();
    store.setResolved(id, true);
    store.setResolved(id, true);
    expect(store.getVersion()).toBe(version + 1);
    expect(store.thread(page)).toBe(before[1]);
    store.reply(id, text('Reply'), anna);
    expect(store.thread(id)).toMatchObject({ resolved: false, messages: [{ text: 'First' }, { text: 'Reply', authorName: 'Anna' }] });
  });

  it('removes a thread with its last message', () => {
    const store = new CommentStore(new Y.Doc());
    const id = store.create({ kind: 'block', blockId: 'b1' }, text('Only'), ann);
    const [message] = store.thread(id)?.messages ?? [];
    store.deleteMessage(id, message!.id);
    expect(store.threads()).toEqual([]);
    expect(store.doc.getMap('comments').size).toBe(0);
  });

  it('merges threads and replies from two devices', () => {
    const [a, b] = [new Y.Doc(), new Y.Doc()];
    const [sa, sb] = [new CommentStore(a), new CommentStore(b)];
    const id = sa.create({ kind: 'page' }, text('Hi'), ann);
    sync(a, b);
    sa.reply(id, text('From A'), ann);
    sb.reply(id, text('From B'), anna);
    sb.setResolved(id, true);
    sync(a, b);
    expect(sa.thread(id)?.messages.map((m) => m.text).sort()).toEqual(['From A', 'From B', 'Hi']);
    expect(sb.threads()).toEqual(sa.threads());
  });
});

describe('text anchors', () => {
  let destroy = (): void => undefined;
  afterEach(() => destroy());

  it('stay on their passage through random edits on two devices', () => {
    for (let seed = 1; seed <= 15; seed++) {
      const random = seededRandom(seed);
      const local = storedDoc([{ type: 'paragraph', content: [{ type: 'text', text: 'before target after' }] }]);
      const remote = new Y.Doc();
      sync(local, remote);
      const mounted = mountEditor(local);
      destroy = mounted.destroy;
      const { editor } = mounted;
      const start = editor.state.doc.textContent.indexOf('target') + 1;
      const range = encodeRange(editor.state, start, start + 'target'.length);
      expect(range).not.toBeNull();
      for (let step = 0; step < 12; step++) {
        if (random.next() < 0.5) {
          // A local edit away from the passage: before it or after it.
          const found = decodeRange(editor.state, range!)!;
          const end = editor.state.doc.content.size - 1;
          const at = random.next() < 0.5 ? 1 + random.below(found.from - 1) : found.to + 1 + random.below(end - found.to);
          editor.commands.insertContentAt(Math.max(1, at), 'x'.repeat(1 + random.below(3)));
        } else {
          const paragraph = remote.getXmlFragment('content').get(0) as Y.XmlElement;
          const node = paragraph.get(0) as Y.XmlText;
          const content = node.toString();
          const from = content.indexOf('target');
          // Strictly outside the passage: what lands on its very edge may go either way.
          const at = random.next() < 0.5 ? random.below(from) : from + 7 + random.below(content.length - from - 6);
          node.insert(at, 'y');
        }
        sync(local, remote);
      }
      const found = decodeRange(editor.state, range!);
      expect(found && editor.state.doc.textBetween(found.from, found.to), `seed ${seed}`).toBe('target');
      mounted.destroy();
      destroy = () => undefined;
    }
  });

  it('no longer decode once their text is deleted', () => {
    const mounted = mountEditor(storedDoc([{ type: 'paragraph', content: [{ type: 'text', text: 'gone soon' }] }]));
    destroy = mounted.destroy;
    const range = encodeRange(mounted.editor.state, 1, 5)!;
    mounted.editor.commands.deleteRange({ from: 1, to: 10 });
    expect(decodeRange(mounted.editor.state, range)).toBeNull();
  });
});

describe('message text', () => {
  it('bolds "@" + the longest matching member name', () => {
    expect(messageRuns('Hi @Anna and @Ann!', [ann, anna])).toEqual([
      { text: 'Hi ', bold: false },
      { text: '@Anna', bold: true },
      { text: ' and ', bold: false },
      { text: '@Ann', bold: true },
      { text: '!', bold: false },
    ]);
  });

  it('keeps only mentions still in the text, and suggests members by name prefix', () => {
    expect(mentionsIn('Thanks @Anna', [ann, anna])).toEqual(['u2']);
    expect(mentionsIn('@Ann and @Anna', [anna, ann]).sort()).toEqual(['u1', 'u2']);
    expect(mentionsIn('Thanks', [ann])).toEqual([]);
    expect(mentionQuery('ask @an', 7)).toEqual({ start: 4, query: 'an' });
    expect(mentionQuery('mail a@b', 8)).toBeNull();
    expect(mentionQuery('@', 1)).toBeNull();
    expect(memberSuggestions('AN', [ann, anna, { id: 'u3', name: 'Bob' }]).map((m) => m.name)).toEqual(['Ann', 'Anna']);
  });

  it('colours avatars by id', () => {
    expect(memberColor('')).toBe('#e16259');
    expect(memberColor('a')).toBe(['#e16259', '#d9730d', '#cb912f', '#448361', '#337ea9', '#9065b0', '#c14c8a', '#2383e2', '#0f7b6c', '#ad1a72'][97 % 10]);
  });
});
