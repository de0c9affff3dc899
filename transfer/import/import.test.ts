// @vitest-environment jsdom
import { strToU8, zipSync } from 'fflate';
import { beforeEach, describe, expect, it } from 'vitest';
import { fragmentToBlocks, type Block } from '../../core/blocks';
import { AppController } from '../../core/app';
import { memoryPersistence, testServices } from '../../tests/helpers';
import { importSummary, runImport, type ImportFile, type ImportSourceId } from './index';

let app: AppController;
let parent: string;

beforeEach(async () => {
  app = await AppController.open(testServices(), memoryPersistence());
  parent = app.createPage(null, 'Imports');
});

const file = (path: string, content: string | Uint8Array): ImportFile => {
  const bytes = typeof content === 'string' ? strToU8(content) : content;
  return { name: path.split('/').pop() as string, path, size: bytes.length, bytes: async () => bytes };
};
const zip = (name: string, entries: Record<string, string | Uint8Array>): ImportFile =>
  file(name, zipSync(Object.fromEntries(Object.entries(entries).map(([path, v]) => [path, typeof v === 'string' ? strToU8(v) : v]))));
const run = (source: ImportSourceId, ...files: ImportFile[]) => runImport(app, files, source, parent);

const titles = (ids: readonly string[]) => ids.map((id) => app.store.getPage(id)?.title);
const childTitles = (id: string) => app.store.children(id).map((page) => page.title);
const body = (pageId: string) => app.registry.with(`page:${pageId}`, (doc) => fragmentToBlocks(doc.getXmlFragment('content')));
const all = (blocks: readonly Block[]): Block[] => blocks.flatMap((block) => [block, ...all(block.content ?? [])]);
const PNG = new Uint8Array([0x89, 0x50, 0x4e, 0x47, 1, 2, 3]);

describe('importing CSV', () => {
  it('makes one typed database per file, rows titled by the first column', async () => {
    const csv = 'Name,Price,Tags,Done,\nApple,$3,"red, fruit",yes,note\nPear,$12,green,no,\n,,,,\n';
    const stats = await run('csv', file('Fruit list.csv', csv));
    expect(importSummary(stats)).toBe('Imported 2 pages, 1 database.');
    const page = app.store.getPage(stats.rootIds[0] as string);
    expect(page).toMatchObject({ parentId: parent, title: 'Fruit list' });
    const db = app.dbs.database(page?.databaseId as string);
    expect(db?.properties.map((p) => [p.name, p.type])).toEqual([
      ['Name', 'title'], ['Price', 'number'], ['Tags', 'multi_select'], ['Done', 'checkbox'], ['Column 5', 'text'],
    ]);
    const [, price, tags, done, fifth] = db?.properties ?? [];
    expect(price?.number).toMatchObject({ format: 'dollar', decimals: null, divideBy: 100 });
    expect(tags?.options?.map((o) => o.name)).toEqual(['red', 'fruit', 'green']);
    const rows = app.dbs.rows(db?.id as string);
    expect(rows.map((row) => row.title)).toEqual(['Apple', 'Pear']);
    const optionName = (id: string) => tags?.options?.find((o) => o.id === id)?.name;
    expect((rows[0]?.values[tags?.id as string] as string[]).map(optionName)).toEqual(['red', 'fruit']);
    expect(rows.map((row) => [row.values[price?.id as string], row.values[done?.id as string], row.values[fifth?.id as string]])).toEqual([
      [3, true, 'note'],
      [12, undefined, undefined],
    ]);
  });

  it('reads a file that is not UTF-8 as Windows-1252 and says so', async () => {
    const latin = new Uint8Array([...strToU8('Name\nCaf'), 0xe9, 0x0a]);
    const stats = await run('csv', file('menu.csv', latin));
    expect(app.dbs.rows(app.store.getPage(stats.rootIds[0] as string)?.databaseId as string).map((r) => r.title)).toEqual(['Café']);
    expect(stats.warnings).toEqual(["menu.csv isn't UTF-8 text; it was read as Windows-1252."]);
  });
});

describe('importing Markdown', () => {
  it('strips the one common folder, links pages to each other and stores a shared image once', async () => {
    const stats = await run(
      'markdown',
      zip('export.zip', {
        'Notes/Home.md': '# Welcome home\n\nSee [the other](Sub%20Page.md#top), [a file](files/plan.pdf) and [gone](nowhere.md).\n\n![logo](img/logo.png)\n\n![lost](img/lost.png)\n',
        'Notes/Sub Page.md': 'No heading here.\n\n![](./img/logo.png)\n',
        'Notes/img/logo.png': PNG,
        'Notes/files/plan.pdf': strToU8('%PDF'),
        '__MACOSX/Notes/._Home.md': 'junk',
      }),
    );
    expect(titles(stats.rootIds)).toEqual(['Welcome home', 'Sub Page']);
    expect(childTitles(parent)).toEqual(['Welcome home', 'Sub Page']);
    expect(importSummary(stats)).toBe('Imported 2 pages and 2 files.');
    expect(stats.warnings).toEqual(['Missing image img/lost.png']);

    const [home, sub] = stats.rootIds as [string, string];
    const homeBlocks = await body(home);
    expect(homeBlocks[0]?.type).toBe('paragraph');
    const nodes = all(homeBlocks);
    expect(nodes.find((b) => b.type === 'heading')).toBeUndefined();
    expect(nodes.find((b) => b.type === 'mention')?.attrs).toMatchObject({ kind: 'page', id: sub, label: 'Sub Page' });
    expect(nodes.filter((b) => b.type === 'text').map((b) => b.text).join('')).toContain('a file and gone');
    expect(nodes.find((b) => b.type === 'text' && b.text === 'gone')?.marks?.[0]).toMatchObject({ type: 'link', attrs: { href: 'nowhere.md' } });
    const media = nodes.filter((b) => b.type === 'media').map((b) => b.attrs);
    expect(media).toMatchObject([
      { kind: 'file', name: 'plan.pdf' },
      { kind: 'image', name: 'logo.png', caption: 'logo' },
    ]);
    const subMedia = all(await body(sub)).find((b) => b.type === 'media');
    expect(subMedia?.attrs?.src).toBe(media[1]?.src);
    expect(String(subMedia?.attrs?.src)).toMatch(/^local:/);
    expect(app.store.getPage(home)?.links).toEqual([sub]);
  });

  it('nests the pages of a folder under the file of the same name, inner archives included', async () => {
    const inner = zipSync({ 'Plan/Steps.md': strToU8('# Steps\n\n1. one\n') });
    const stats = await run('markdown', zip('outer.zip', { 'Plan.md': '# Plan\n\nThe plan.\n', 'more.zip': inner }));
    expect(titles(stats.rootIds)).toEqual(['Plan']);
    expect(childTitles(stats.rootIds[0] as string)).toEqual(['Steps']);
  });

  it('makes the CSV files of a folder databases whose rows take the pages of their folder', async () => {
    const stats = await run(
      'markdown',
      file('Tasks.csv', 'Name,Status\nWrite,Open\nShip,Done\n'),
      file('Tasks/Write.md', '# Write\n\nStatus: Open\n\nDraft the text.\n'),
      file('Tasks/Extra.md', 'An extra row.\n'),
    );
    const tasks = app.store.getPage(stats.rootIds[0] as string);
    expect(importSummary(stats)).toBe('Imported 3 pages, 1 database.');
    const rows = app.dbs.rows(tasks?.databaseId as string);
    expect(rows.map((row) => row.title)).toEqual(['Write', 'Ship', 'Extra']);
    const text = all(await body(rows[0]?.id as string)).filter((b) => b.type === 'text').map((b) => b.text);
    expect(text).toEqual(['Draft the text.']);
  });
});

describe('importing HTML', () => {
  it('titles a page by its heading and keeps only its content', async () => {
    const html =
      '<html><head><title>Space : Fallback</title><style>p{}</style></head><body><div id="footer">foot</div>' +
      '<article><h1 class="page-title">Guide</h1><p>Hello <b>there</b></p><script>alert(1)</script><p></p></article></body></html>';
    const stats = await run('html', file('guide.html', html), file('index.html', '<h1>Index</h1>'));
    expect(titles(stats.rootIds)).toEqual(['Guide']);
    expect(await body(stats.rootIds[0] as string)).toMatchObject([
      { type: 'paragraph', content: [{ text: 'Hello ' }, { text: 'there', marks: [{ type: 'bold' }] }] },
    ]);
  });
});

describe('import failures', () => {
  const huge: ImportFile = { name: 'big.csv', path: 'big.csv', size: 600 * 1024 * 1024, bytes: () => Promise.reject(new Error('read')) };
  it.each<[string, ImportSourceId, ImportFile[], string]>([
    ['no files', 'csv', [], 'No files to import.'],
    ['an empty archive', 'markdown', [zip('empty.zip', {})], 'No files to import.'],
    ['a broken archive', 'markdown', [file('Broken.ZIP', 'not a zip')], "Broken.ZIP isn't a valid zip file."],
    ['no page files', 'html', [file('a.png', PNG)], 'No HTML or CSV files found.'],
    ['only empty files', 'csv', [file('empty.csv', '\n\n')], 'Nothing in those files could be imported.'],
    ['too much at once', 'csv', [huge], 'Imports are limited to 500 MB at a time.'],
  ])('%s', async (_, source, files, message) => {
    await expect(run(source, ...files)).rejects.toThrow(message);
    expect(childTitles(parent)).toEqual([]);
  });

  it('keeps the databases made before a later file fails', async () => {
    await expect(run('csv', file('a.csv', 'Name\nA\n'), file('b.zip', 'broken'))).rejects.toThrow("b.zip isn't a valid zip file.");
    // Gathering reads every file before anything is made.
    expect(childTitles(parent)).toEqual([]);
    const stats = await run('csv', file('a.csv', 'Name\nA\n'), file('b.csv', ''));
    expect(stats.warnings).toEqual(['b.csv is empty']);
    expect(childTitles(parent)).toEqual(['a']);
  });
});
