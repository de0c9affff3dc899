import { describe, expect, it } from 'vitest';
import * as Y from 'yjs';
import { appendBlocks, type Block } from '../core/blocks';
import { freshDbName } from '../core/storage/testing';
import { diffLines } from './diffLines';
import { differenceSummary } from './historyTexts';
import { MAP_DOCUMENTS } from '../maps/model';
import { freshStore } from '../maps/testing/mapFixtures';
import { KEPT_VERSIONS, VersionHistory, isMapVersion, versionLines } from './versions';

const text = (value: string): Block => ({ type: 'paragraph', content: [{ type: 'text', text: value }] });

function page(blocks: Block[]): Y.Doc {
  const doc = new Y.Doc();
  appendBlocks(doc.getXmlFragment('content'), blocks);
  return doc;
}

describe('saving versions', () => {
  it('skips an empty new page, then keeps one version per change of the body only', async () => {
    let clock = 1;
    const history = new VersionHistory(freshDbName(), () => (clock += 1));
    const doc = page([{ type: 'paragraph', attrs: { id: 'p1' } }]);
    expect(await history.saveVersion('a', doc, 'A', 'first')).toBeNull();
    appendBlocks(doc.getXmlFragment('content'), [text('Hello')]);
    const first = await history.saveVersion('a', doc, 'A', 'close');
    expect(first).toMatchObject({ pageId: 'a', reason: 'close', chars: 5 });
    expect(await history.saveVersion('a', doc, 'A', 'close')).toBeNull();
    // Comments live in the same document, but do not make a new version.
    doc.getMap('comments').set('c1', 'a comment');
    expect(await history.saveVersion('a', doc, 'A', 'edit')).toBeNull();
    expect(versionLines((await history.latestVersion('a'))!)).toEqual([
      { type: 'paragraph', text: '' },
      { type: 'paragraph', text: 'Hello' },
    ]);
  });

  it('keeps a first version of a page that holds only a picture, and a restore of an empty one', async () => {
    const history = new VersionHistory(freshDbName());
    const picture = page([{ type: 'media', attrs: { kind: 'image', src: 'local:abc' } }]);
    expect(await history.saveVersion('pic', picture, 'P', 'first')).not.toBeNull();
    expect(await history.saveVersion('empty', new Y.Doc(), 'E', 'restore')).not.toBeNull();
  });

  it('keeps the newest hundred versions of a page and deletes them all on request', async () => {
    let clock = 0;
    const history = new VersionHistory(freshDbName(), () => (clock += 1));
    const doc = page([]);
    for (let n = 0; n <= KEPT_VERSIONS; n++) {
      appendBlocks(doc.getXmlFragment('content'), [text(String(n))]);
      await history.saveVersion('p', doc, 'P', 'edit');
    }
    const versions = await history.listVersions('p');
    expect(versions).toHaveLength(KEPT_VERSIONS);
    expect(versions.at(-1)?.chars).toBe(2); // the one holding "0" alone went
    await history.deleteVersions(['p']);
    expect(await history.listVersions('p')).toEqual([]);
  });
});

describe('versions of maps', () => {
  it('keeps a map by its content: a new idea makes a version, a new time stamp alone does not', async () => {
    let clock = 1;
    const history = new VersionHistory(freshDbName(), () => (clock += 1), async () => MAP_DOCUMENTS);
    const store = freshStore();
    const root = store.init('Kelp');
    const first = await history.saveVersion('m', store.doc, 'Map', 'first');
    expect(first).toMatchObject({ reason: 'first', chars: 4 });
    expect(isMapVersion(first!)).toBe(true);
    // Renamed and named back: only the idea's time stamp moved.
    store.updateNode(root, { title: 'Wrack' });
    store.updateNode(root, { title: 'Kelp' });
    expect(await history.saveVersion('m', store.doc, 'Map', 'edit')).toBeNull();
    const child = store.addChild(root, { title: 'Holdfast' });
    store.updateNode(child, { description: 'grips the rock' });
    const second = await history.saveVersion('m', store.doc, 'Map', 'close');
    expect(versionLines(second!, MAP_DOCUMENTS)).toEqual([
      { type: 'heading', text: 'Kelp' },
      { type: 'paragraph', text: '    Holdfast' },
      { type: 'paragraph', text: '        grips the rock' },
    ]);
    expect(differenceSummary(diffLines(versionLines(first!, MAP_DOCUMENTS), versionLines(second!, MAP_DOCUMENTS)), 'line')).toBe(
      '2 lines differ from now',
    );
  });

  it('fails to compare a map without the map model, so no wrong version is stored', async () => {
    const history = new VersionHistory(freshDbName());
    const store = freshStore();
    store.init('Kelp');
    await expect(history.saveVersion('m', store.doc, 'Map', 'first')).rejects.toThrow('Map versions need the map model');
    expect(await history.listVersions('m')).toEqual([]);
  });
});

describe('comparing versions', () => {
  const lines = (...texts: string[]) => texts.map((value) => ({ type: 'paragraph', text: value }));
  const ops = (old: string[], next: string[]) =>
    diffLines(lines(...old), lines(...next)).map((line) => `${line.op} ${line.text}`);

  it.each([
    [['A', 'B', 'C'], ['A', 'C', 'D'], ['same A', 'del B', 'same C', 'add D']],
    [[], ['A'], ['add A']],
    [['A'], [], ['del A']],
    [['A', 'B'], ['A', 'B'], ['same A', 'same B']],
  ])('%j against %j', (old, next, expected) => {
    expect(ops(old, next)).toEqual(expected);
  });

  it('never counts a line twice when large inputs share their start and end', () => {
    const old = lines(...Array<string>(2500).fill(''));
    const next = lines(...Array<string>(2400).fill(''));
    const diff = diffLines(old, next);
    expect(diff.filter((line) => line.op === 'same')).toHaveLength(2400);
    expect(diff.filter((line) => line.op === 'del')).toHaveLength(100);
    expect(diff.filter((line) => line.op === 'add')).toHaveLength(0);
  });
});

describe('the history dialog’s texts', () => {
  const line = (op: 'same' | 'del' | 'add') => ({ op, type: 'paragraph', text: '' });
  it.each([
    [[line('same')], 'Same as now'],
    [[line('same'), line('del')], '1 block differs from now'],
    [[line('add'), line('del')], '2 blocks differ from now'],
  ] as const)('%j reads %s', (diff, text) => {
    expect(differenceSummary(diff)).toBe(text);
  });
});
