import { beforeEach, describe, expect, it, vi } from 'vitest';
import * as Y from 'yjs';
import { memoryPersistence, testServices } from '../../tests/helpers';
import { appendBlocks, extractReferences, fragmentToBlocks, type Block } from '../blocks';
import { WORKSPACE_TEMPLATE, WorkspaceStore } from '../workspace';
import { MapStore } from '../../maps/model';
import { AppController } from './AppController';

let app: AppController;

beforeEach(async () => {
  const services = testServices();
  vi.spyOn(services.history, 'saveVersion').mockResolvedValue(null);
  app = await AppController.open(services, memoryPersistence());
});

const text = (value: string): Block => ({ type: 'text', text: value });
const paragraph = (...content: Block[]): Block => ({ type: 'paragraph', attrs: { id: 'p-old' }, content });
const pageBlock = (pageId: string): Block => ({ type: 'pageBlock', attrs: { pageId, kind: 'child', id: 'b-old' } });
const mention = (id: string): Block => ({ type: 'mention', attrs: { kind: 'page', id, label: 'x', mentionId: 'm-old' } });
const database = (databaseId: string, viewSet = 'main'): Block => ({ type: 'database', attrs: { databaseId, viewSet } });

async function write(pageId: string, blocks: Block[]): Promise<void> {
  // As the page watcher would: the body and the links derived from it.
  await app.registry.with(`page:${pageId}`, (doc) => {
    appendBlocks(doc.getXmlFragment('content'), blocks);
    app.store.setLinks(pageId, extractReferences(doc.getXmlFragment('content')).links);
  });
}

async function body(pageId: string): Promise<Block[]> {
  return app.registry.with(`page:${pageId}`, (doc) => fragmentToBlocks(doc.getXmlFragment('content')));
}


describe('duplicating a page', () => {
  it('copies the subtree right after the source, with links inside the copy pointing into it', async () => {
    const plan = app.createPage(null, 'Plan');
    const after = app.createPage(null, 'Next');
    const first = app.createPage(plan, 'First');
    const second = app.createPage(plan, 'Second');
    await write(plan, [pageBlock(first), pageBlock(second)]);
    await write(first, [paragraph(text('See '), mention(second)), paragraph(mention(after))]);
    app.store.updatePage(plan, { cover: 'gradient:2', fullWidth: true }, { touch: false });

    const copy = await app.duplicatePage(plan);

    const top = app.store.children(null).map((page) => page.title);
    expect(top.slice(top.indexOf('Plan'), top.indexOf('Plan') + 3)).toEqual(['Plan', 'Plan (copy)', 'Next']);
    expect(app.store.getPage(copy)).toMatchObject({ title: 'Plan (copy)', cover: 'gradient:2', fullWidth: true, templateOf: null });
    const [firstCopy, secondCopy] = app.store.children(copy);
    expect([firstCopy?.title, secondCopy?.title]).toEqual(['First', 'Second']);
    expect([firstCopy?.id, secondCopy?.id]).not.toContain(first);

    const copied = await body(firstCopy!.id);
    const [see, outside] = copied;
    expect(see?.content?.[1]?.attrs).toMatchObject({ kind: 'page', id: secondCopy!.id });
    expect(see?.content?.[1]?.attrs?.mentionId).not.toBe('m-old');
    expect(outside?.content?.[0]?.attrs?.id).toBe(after);
    expect(see?.attrs?.id).toBeUndefined();
    expect(app.store.getPage(firstCopy!.id)?.links).toEqual([secondCopy!.id, after].sort());
    expect((await body(copy)).map((block) => block.attrs?.pageId)).toEqual([firstCopy!.id, secondCopy!.id]);

    // The source tree is untouched.
    expect(app.store.getPage(first)?.links).toEqual([second, after].sort());
    expect((await body(first))[0]?.content?.[1]?.attrs?.id).toBe(second);
  });

  it('duplicates a database row in its database, and refuses an unknown page', async () => {
    const db = app.dbs.create({ inline: false, name: 'Tasks', blankRows: 0 });
    const row = app.dbs.addRow(db.id, { title: 'Write' });
    const copy = await app.duplicatePage(row);
    expect(app.dbs.rows(db.id).map((r) => [r.id === copy, r.title])).toEqual([
      [false, 'Write'],
      [true, 'Write'],
    ]);
    await expect(app.duplicatePage('nope')).rejects.toThrow('Page not found');
  });

  it('copies a hosted database with its rows, relations among them, templates and blocks', async () => {
    const page = app.createPage(null, 'Project');
    const db = app.dbs.create({ inline: false, parentId: page, name: 'Tasks', blankRows: 0 });
    const rel = app.dbs.addProperty(db.id, {
      type: 'relation',
      name: 'Blocks',
      config: { relation: { databaseId: db.id, relatedPropertyId: null, limit: 'none' } },
    });
    const a = app.dbs.addRow(db.id, { title: 'A' });
    const b = app.dbs.addRow(db.id, { title: 'B' });
    app.dbs.setValue(a, rel.id, [b]);
    const template = app.dbs.createTemplate(db.id, 'Bug');
    app.dbs.setDefaultTemplate(db.id, template);
    const inline = app.dbs.create({ inline: true, hostPageId: page, name: 'Notes', blankRows: 1 });
    await write(page, [database(db.id), database(inline.id)]);

    const copy = await app.duplicatePage(page);

    const host = app.store.children(copy).find((child) => child.databaseId !== null)!;
    const copiedDb = app.dbs.database(host.databaseId!)!;
    expect(copiedDb.id).not.toBe(db.id);
    const rows = app.dbs.rows(copiedDb.id);
    expect(rows.map((row) => row.title)).toEqual(['A', 'B']);
    const [rowA, rowB] = rows;
    expect(rowA?.values[rel.id]).toEqual([rowB!.id]);
    expect(app.dbs.rows(db.id).find((row) => row.id === a)?.values[rel.id]).toEqual([b]);
    const [copiedTemplate] = app.dbs.templates(copiedDb.id);
    expect(copiedTemplate?.title).toBe('Bug');
    expect(app.dbs.views(copiedDb.id)[0]?.defaultTemplateId).toBe(copiedTemplate?.id);
    const blocks = await body(copy);
    const inlineCopy = app.dbs.hostedBy(new Set([copy]))[0]!;
    expect(blocks.map((block) => block.attrs?.databaseId)).toEqual([copiedDb.id, inlineCopy]);
    expect(app.dbs.rows(inlineCopy)).toHaveLength(1);
    expect(app.dbs.database(inlineCopy)?.hostPageId).toBe(copy);
  });

  it('gives linked views of a database outside the copy one new view set per database and set', async () => {
    const outside = app.dbs.create({ inline: false, name: 'Library', blankRows: 0 });
    app.dbs.ensureLinkedViews(outside.id, 'link:one');
    app.dbs.ensureLinkedViews(outside.id, 'link:two');
    const page = app.createPage(null, 'Reading');
    await write(page, [database(outside.id, 'link:one'), database(outside.id, 'link:one'), database(outside.id, 'link:two'), database(outside.id)]);

    const copy = await app.duplicatePage(page);

    const sets = (await body(copy)).map((block) => String(block.attrs?.viewSet));
    expect(sets[0]).toMatch(/^link:[\w-]{10}$/);
    expect(sets[1]).toBe(sets[0]);
    expect(new Set(sets.slice(0, 3)).size).toBe(2);
    expect(sets[3]).toBe('main');
    expect(sets).not.toContain('link:one');
    const copyView = app.dbs.views(outside.id, sets[0])[0]!;
    app.dbs.updateView(outside.id, copyView.id, { name: 'Changed' });
    expect(app.dbs.views(outside.id, 'link:one')[0]?.name).not.toBe('Changed');
    expect((await body(page)).map((block) => block.attrs?.viewSet)).toEqual(['link:one', 'link:one', 'link:two', 'main']);
  });

  it('ends on a parent cycle left by a merge, copying each page once', async () => {
    const a = app.createPage(null, 'A');
    const b = app.createPage(null, 'B');
    // One device moves A under B while another moves B under A.
    const other = new Y.Doc();
    Y.applyUpdate(other, Y.encodeStateAsUpdate(app.store.doc));
    new WorkspaceStore(other).movePage(a, b);
    app.store.movePage(b, a);
    Y.applyUpdate(app.store.doc, Y.encodeStateAsUpdate(other));
    const cycle = [a, b].map((id) => app.store.getPage(id)!.parentId);
    expect(cycle).toEqual([b, a]);

    const copy = await app.duplicatePage(a);

    const copies = app.store.everyPage().filter((page) => page.title.startsWith('A (copy)') || (page.title === 'B' && page.id !== b));
    expect(copies).toHaveLength(2);
    expect(app.store.getPage(copy)?.parentId).toBe(b);
  });

  it('copies a map with its notes page, pointing the idea at the copied notes', async () => {
    const mapPage = app.store.createPage({ title: 'Ideas', kind: 'neuralMap' }).id;
    const notes = app.createPage(mapPage, 'Notes');
    const elsewhere = app.createPage(null, 'Elsewhere');
    await app.registry.with(`page:${mapPage}`, (doc) => {
      const store = new MapStore(doc);
      const root = store.init('Centre');
      store.addChild(root, { title: 'Child', pageId: notes, linkedPageIds: [elsewhere, notes] });
      store.destroy();
    });

    const copy = await app.duplicatePage(mapPage);

    const notesCopy = app.store.children(copy)[0]!;
    expect(notesCopy.title).toBe('Notes');
    const child = await app.registry.with(`page:${copy}`, (doc) => {
      const store = new MapStore(doc);
      const node = store.ordered().find((n) => n.title === 'Child');
      store.destroy();
      return node;
    });
    expect(child).toMatchObject({ pageId: notesCopy.id, linkedPageIds: [elsewhere, notesCopy.id] });
    expect(app.store.getPage(copy)?.links).toEqual([elsewhere, notesCopy.id].sort());
  });
});

describe('workspace templates', () => {
  it('saves a tree as a template and makes ordinary, independent pages from it each time', async () => {
    const guide = app.createPage(null, 'Guide');
    const step = app.createPage(guide, 'Step');
    const inline = app.dbs.create({ inline: true, hostPageId: guide, name: 'Checklist', blankRows: 0 });
    await write(guide, [pageBlock(step), database(inline.id)]);
    await write(step, [paragraph(mention(guide))]);

    const template = await app.saveAsTemplate(guide);

    expect(app.workspaceTemplates().map((page) => page.id)).toEqual([template]);
    const saved = app.store.everyPage().filter((page) => page.templateOf === WORKSPACE_TEMPLATE);
    expect(saved.map((page) => page.title).sort()).toEqual(['Guide', 'Step']);
    expect(app.store.allPages().some((page) => page.templateOf !== null)).toBe(false);
    expect(app.store.getPage(template)?.parentId).toBeNull();

    const parent = app.createPage(null, 'Docs');
    const made = [await app.useTemplate(template, parent), await app.useTemplate(template, parent)];

    expect(app.store.children(parent).map((page) => [page.title, page.templateOf])).toEqual([
      ['Guide', null],
      ['Guide', null],
    ]);
    const databases = new Set<string>();
    for (const id of made) {
      const [stepCopy] = app.store.children(id);
      expect(stepCopy).toMatchObject({ title: 'Step', templateOf: null });
      expect((await body(stepCopy!.id))[0]?.content?.[0]?.attrs?.id).toBe(id);
      const shown = (await body(id))[1]?.attrs?.databaseId as string;
      expect(app.dbs.database(shown)?.hostPageId).toBe(id);
      databases.add(shown);
    }
    expect(databases.size).toBe(2);
    expect(databases).not.toContain(inline.id);
  });

  it('lists the tops of saved templates only, newest first', async () => {
    const first = app.createPage(null, 'First');
    app.createPage(first, 'Inner');
    const older = await app.saveAsTemplate(first);
    app.store.now = () => Date.now() + 60_000;
    const newer = await app.saveAsTemplate(app.createPage(null, 'Second'));
    expect(app.workspaceTemplates().map((page) => page.id)).toEqual([newer, older]);
    await app.purge([older]);
    expect(app.workspaceTemplates().map((page) => page.id)).toEqual([newer]);
    expect(app.store.everyPage().some((page) => page.title === 'Inner' && page.templateOf !== null)).toBe(false);
  });
});
