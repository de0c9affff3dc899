import { describe, expect, it } from 'vitest';
import { strFromU8, unzipSync } from 'fflate';
import type { Block } from '../core/blocks';
import type { StoredFileRecord } from '../files';
import { exportPages, type ExportSources } from './exportPages';
import { relativePath } from './exportSet';
import { para, text } from './testContext';

interface FakePage {
  id: string;
  title: string;
  parent?: string;
  body?: Block[];
  databaseId?: string;
  rowOf?: string;
}

function sources(pages: FakePage[], extra: Partial<ExportSources> = {}): ExportSources {
  const byId = new Map(pages.map((page) => [page.id, page]));
  return {
    page: (id) => {
      const page = byId.get(id);
      return page ? { id, title: page.title, icon: null, databaseId: page.databaseId ?? null } : null;
    },
    children: (id) => pages.filter((page) => page.parent === id && !page.rowOf).map((page) => page.id),
    records: (databaseId) => pages.filter((page) => page.rowOf === databaseId).map((page) => page.id),
    inlineDatabases: () => [],
    loadBlocks: async (id) => byId.get(id)?.body ?? [],
    loadSynced: async () => [],
    storedFile: async () => null,
    databaseTable: () => null,
    databaseCsv: () => null,
    rowProperties: () => [],
    ...extra,
  };
}

const link = (id: string): Block => ({ type: 'pageBlock', attrs: { pageId: id } });
const decoder = new TextDecoder('utf-8', { ignoreBOM: true });
const unzip = (bytes: Uint8Array) => Object.fromEntries(Object.entries(unzipSync(bytes)).map(([name, data]) => [name, decoder.decode(data)]));

describe('exportPages', () => {
  it('downloads a lone page as one file named by its title', async () => {
    const file = await exportPages(sources([{ id: 'a', title: 'Plan: Q1?', body: [para(text('hi'))] }]), ['a'], 'markdown', true, 'Plan');
    expect([file.name, file.type, file.pages, strFromU8(file.bytes)]).toEqual(['Plan Q1.md', 'text/markdown', 1, '# Plan: Q1?\n\nhi\n']);
  });

  it('mirrors the tree in folders, numbers repeated names and links pages by relative paths', async () => {
    const pages: FakePage[] = [
      { id: 'top', title: 'Top', body: [link('kid'), link('twin'), link('outside')] },
      { id: 'kid', title: 'Notes', parent: 'top', body: [link('top')] },
      { id: 'twin', title: 'notes', parent: 'top' },
      { id: 'deep', title: '../../etc', parent: 'kid' },
      { id: 'outside', title: 'Elsewhere' },
    ];
    const file = await exportPages(sources(pages), ['top'], 'markdown', true, '../Top export');
    expect([file.name, file.pages]).toEqual(['Top export.zip', 4]);
    const entries = unzip(file.bytes);
    expect(Object.keys(entries).sort()).toEqual(['Top.md', 'Top/Notes.md', 'Top/Notes/etc.md', 'Top/notes 2.md']);
    expect(entries['Top.md']).toContain('[Notes](Top/Notes.md)');
    expect(entries['Top.md']).toContain('[notes](Top/notes%202.md)');
    expect(entries['Top.md']).toContain('[Elsewhere](#)');
    expect(entries['Top/Notes.md']).toContain('[Top](../Top.md)');
  });

  it('puts stored files under "files/" and links them; a missing file keeps its address', async () => {
    const record: StoredFileRecord = { blob: new Blob(['PNG']), name: 'cat.png', type: 'image/png', size: 3 };
    const body: Block[] = [
      { type: 'media', attrs: { kind: 'image', src: 'local:abcdefgh12345678' } },
      { type: 'media', attrs: { kind: 'file', src: 'local:gonegonegonegone', name: 'gone.pdf' } },
    ];
    const source = sources([{ id: 'a', title: 'A', body }], { storedFile: async (src) => (src === 'local:abcdefgh12345678' ? record : null) });
    const entries = unzipSync((await exportPages(source, ['a'], 'html', false, 'A')).bytes);
    expect(Object.keys(entries).sort()).toEqual(['A.html', 'files/abcdefgh-cat.png']);
    const html = strFromU8(entries['A.html']!);
    expect(html).toContain('<img src="files/abcdefgh-cat.png"');
    expect(html).toContain('href="local:gonegonegonegone"');
    expect(strFromU8(entries['files/abcdefgh-cat.png']!)).toBe('PNG');
  });

  it('writes a database page as CSV with its records beside it', async () => {
    const pages: FakePage[] = [
      { id: 'db', title: 'Tasks', databaseId: 'd1' },
      { id: 'r1', title: 'First', rowOf: 'd1', body: [para(text('row body'))] },
    ];
    const source = sources(pages, { databaseCsv: () => [['Name'], ['=HYPERLINK()'.replace('=', "'=")]] });
    const entries = unzip((await exportPages(source, ['db'], 'markdown', true, 'Tasks')).bytes);
    expect(entries['Tasks.csv']).toBe("\uFEFFName\r\n'=HYPERLINK()\r\n");
    expect(entries['Tasks/First.md']).toBe('# First\n\nrow body\n');
  });

  it('adds extra files and always makes an archive then', async () => {
    const file = await exportPages(sources([{ id: 'a', title: 'A' }]), ['a'], 'markdown', true, 'W export', [{ path: 'W backup.workspace.zip', bytes: new Uint8Array([1]) }]);
    expect(Object.keys(unzipSync(file.bytes)).sort()).toEqual(['A.md', 'W backup.workspace.zip']);
  });

  it.each([
    ['A/B/c.md', 'A/d.md', '../d.md'],
    ['A/c.md', 'A/B/d.md', 'B/d.md'],
    ['c.md', 'c.md', 'c.md'],
    ['A/c.md', 'A', '../A'],
    ['x.md', 'files/f.png', 'files/f.png'],
  ])('the path from %s to %s is %s', (from, to, path) => {
    expect(relativePath(from, to)).toBe(path);
  });
});
